// Snapshot JPEG files: progressive encoding, decoding back, failures and the naming rule.
#include "core/jpeg.h"

#include <gtest/gtest.h>
#include <jerror.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

// Smooth gradients, different in every channel, so swapped channels or a wrong row stride
// show as a large error while the loss of the compression stays small.
RgbImage testPicture(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(255 * x / width);
            p[1] = static_cast<std::uint8_t>(255 * y / height);
            p[2] = static_cast<std::uint8_t>(255 - 127 * (x + y) / (width + height));
        }
    return image;
}

double meanAbsoluteError(const RgbImage& a, const RgbImage& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

// Whether the data holds the start-of-frame marker for progressive DCT (FF C2) and none
// for baseline (FF C0).
bool isProgressive(const std::string& jpeg) {
    return jpeg.find("\xFF\xC2") != std::string::npos && jpeg.find("\xFF\xC0") == std::string::npos;
}

using JpegFileTest = test::TempDirTest;

// Odd sizes (not multiples of the 16-pixel blocks) decode to exactly the same size, close
// to the original at both ends of the slider, and both ends are progressive files.
TEST(JpegCodec, encodeThenDecode_keepsSizeAndPicture) {
    for (int quality : {kJpegQualityMin, kJpegQualityMax}) {
        const RgbImage picture = testPicture(301, 77);
        const std::string jpeg = encodeJpeg(picture, quality);
        EXPECT_TRUE(isProgressive(jpeg)) << quality;
        const RgbImage back = decodeJpeg(jpeg);
        ASSERT_EQ(back.width, 301);
        ASSERT_EQ(back.height, 77);
        ASSERT_EQ(back.pixels.size(), picture.pixels.size());
        EXPECT_LT(meanAbsoluteError(picture, back), quality == 100 ? 3.0 : 10.0) << quality;
    }
}

TEST(JpegCodec, lowestQualityGivesSmallerFileThanHighest) {
    const RgbImage picture = testPicture(200, 120);
    EXPECT_LT(encodeJpeg(picture, kJpegQualityMin).size(), encodeJpeg(picture, kJpegQualityMax).size());
}

TEST(JpegCodec, onePixelPicture) {
    RgbImage dot{1, 1, {10, 200, 30}};
    const RgbImage back = decodeJpeg(encodeJpeg(dot, 100));
    EXPECT_EQ(back.width, 1);
    EXPECT_EQ(back.height, 1);
    EXPECT_LT(meanAbsoluteError(dot, back), 4.0);
}

TEST(JpegCodec, pixelBufferNotMatchingSize_isRangeError) {
    RgbImage broken{10, 10, std::vector<std::uint8_t>(10 * 10 * 3 - 1)};
    EXPECT_THROW(encodeJpeg(broken, 80), RangeError);
}

// libjpeg's fatal errors come back as exceptions, from encoder and decoder alike.
TEST(JpegCodec, libraryErrors_areJpegErrors) {
    const std::string cutOff = encodeJpeg(testPicture(40, 40), 90).substr(0, 2);
    const RgbImage nothing{0, 0, {}};
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"empty data", [] { decodeJpeg(""); }},
        {"no JPEG", [] { decodeJpeg("GIF89a this is not a JPEG file at all"); }},
        {"only the start marker", [&] { decodeJpeg(cutOff); }},
        {"empty picture", [&] { encodeJpeg(nothing, 80); }},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const KavorinError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("JPEG-Fehler #", 0), 0u) << c.what << ": " << e.what();
        }
    }
}

// A few bytes of header may claim a picture of billions of pixels; it is refused before
// any buffer is taken for it (65500 x 65500 would need more than 12 GB).
TEST(JpegCodec, hugeSizeInHeader_isRefusedBeforeDecoding) {
    const std::string small = encodeJpeg(testPicture(16, 16), 90);
    const std::size_t frame = small.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    const std::string tooBig = "JPEG-Fehler #" + std::to_string(JERR_IMAGE_TOO_BIG);
    const std::pair<int, int> sizes[] = {{8193, 8192}, {65500, 65500}, {65500, 1025}};
    for (const auto& [width, height] : sizes) {
        std::string jpeg = small;
        jpeg[frame + 5] = static_cast<char>(height >> 8);
        jpeg[frame + 6] = static_cast<char>(height & 0xFF);
        jpeg[frame + 7] = static_cast<char>(width >> 8);
        jpeg[frame + 8] = static_cast<char>(width & 0xFF);
        try {
            decodeJpeg(jpeg);
            ADD_FAILURE() << width << " x " << height << ": no error";
        } catch (const KavorinError& e) {
            EXPECT_EQ(e.what(), tooBig) << width << " x " << height;
        }
    }
}

TEST_F(JpegFileTest, writeThenRead_roundTrip) {
    const std::string path = dir_ + "02.01.2024-05.01.jpg";
    writeJpegFile(path, testPicture(64, 48), 100);
    EXPECT_TRUE(isProgressive(readBytes(path)));
    const RgbImage back = readJpegFile(path);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
}

// A target that cannot be replaced (here a folder of that name) fails with a file error
// and leaves no temporary file behind.
TEST_F(JpegFileTest, targetNotReplaceable_isFileErrorAndLeavesNothing) {
    const std::string path = dir_ + "shot.jpg";
    std::filesystem::create_directory(path);
    std::ofstream(path + "/inside") << "old";
    EXPECT_THROW(writeJpegFile(path, testPicture(8, 8), 90), FileError);
    EXPECT_EQ(readBytes(path + "/inside"), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(JpegFileTest, missingFolderOrFile_isFileError) {
    EXPECT_THROW(writeJpegFile(dir_ + "missing/shot.jpg", testPicture(8, 8), 90), FileError);
    EXPECT_THROW(readJpegFile(dir_ + "missing.jpg"), FileError);
}

TEST_F(JpegFileTest, failedEncoding_leavesOldFileAlone) {
    const std::string path = dir_ + "shot.jpg";
    std::ofstream(path) << "old";
    EXPECT_THROW(writeJpegFile(path, RgbImage{0, 0, {}}, 90), KavorinError);
    EXPECT_EQ(readBytes(path), "old");
}

TEST(SnapshotFileName, lastDotOfFileNameOnIsReplaced) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"/home/u/shots/05.01.2024", "/home/u/shots/05.01.jpg"},
        {"/home/u/shots/02.01.2024-05.01.2024", "/home/u/shots/02.01.2024-05.01.jpg"},
        {"/home/u/shots/x.jpg", "/home/u/shots/x.jpg"},
        {"/home/u/shots/x.JPG", "/home/u/shots/x.jpg"},
        {"/home/u/shots/bild", "/home/u/shots/bild.jpg"},
        {"/home/u.v/shots/bild", "/home/u.v/shots/bild.jpg"},
        {"/home/u/shots/-", "/home/u/shots/-.jpg"},
        {"/home/u/shots/bild.", "/home/u/shots/bild.jpg"},
        {"bild.png", "bild.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(snapshotFileName(c.chosen), c.written) << c.chosen;
}

// The window title proposed as a file name, with ".jpg" behind it: a character that
// cannot stand in a file name becomes "_", everything else stays, and the name rule
// writes the proposed name as it stands, the whole period kept.
TEST(SnapshotFileName, proposedNameKeepsTheTitleWhole) {
    const struct {
        std::string title;
        std::string proposed;
    } cases[] = {
        {"02.01.2024-05.01.2024", "02.01.2024-05.01.2024.jpg"},
        {"02.01.2024-02.01.2026", "02.01.2024-02.01.2026.jpg"},
        {"3/26/2024-4/19/2024", "3_26_2024-4_19_2024.jpg"},
        {"2024/03/26-2024/04/19", "2024_03_26-2024_04_19.jpg"},
        {"-", "-.jpg"},
        {std::string("a\0b", 3), "a_b.jpg"},
        {"26.03.2024 Müller", "26.03.2024 Müller.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(snapshotProposedName(c.title), c.proposed) << c.title;
        EXPECT_EQ(snapshotFileName("/home/u/shots/" + c.proposed), "/home/u/shots/" + c.proposed) << c.title;
    }
}

TEST(SnapshotFileName, folderKeepsTrailingSlash) {
    EXPECT_EQ(folderOf("/home/u/Bilder/05.01.jpg"), "/home/u/Bilder/");
    EXPECT_EQ(folderOf("/bild.jpg"), "/");
    EXPECT_EQ(folderOf("bild.jpg"), "");
}

}  // namespace
}  // namespace kavorin
