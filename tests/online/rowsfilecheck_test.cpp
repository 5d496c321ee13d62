#include "online/rowsfilecheck.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>

#include "core/errors.h"
#include "core/textfile.h"
#include "evaluation/spielreihen.h"
#include "online/codedownload.h"
#include "tests/support/heap_counter.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

constexpr std::size_t kPiece = 64 * 1024;  // what the check reads at a time
constexpr const char* kHeader = "48\r\n26.03.2024\r\n19.04.2024\r\n";
constexpr const char* kRow = "normal,1,05,06,13,37,43,5,12\r\n";

// What the main window makes of a file: whether its reader and the evaluation's
// conversion of line 1 take it, and line 2 as the reader decodes it.
RowsFileCheck byTheReader(const std::string& path) {
    CellGrid g1(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
    std::vector<NumberSet> tm1, tm2;
    RowsTarget target{"", "", g1, tm1, tm2, [](const std::string& s) { return static_cast<int>(s.size()); }};
    RowsFileCheck check;
    try {
        readRowsFile(path, target);
        strToFloat(target.LAnteile, FormatSettings::german());
    } catch (const KavorinError&) {
        return check;
    }
    check.readable = true;
    check.line2 = readTextLines(path).at(1);
    return check;
}

class RowsFileCheckTest : public test::TempDirTest {
protected:
    // Writes the bytes and checks them, expecting the reader's verdict and line 2.
    RowsFileCheck agreesWithTheReader(const std::string& bytes) {
        const std::string file = path("download.tmp");
        writeBytes(file, bytes);
        const RowsFileCheck check = checkRowsFile(file, FormatSettings::german());
        const RowsFileCheck expected = byTheReader(file);
        EXPECT_EQ(check.readable, expected.readable);
        EXPECT_EQ(check.line2, expected.line2);
        return check;
    }
};

TEST_F(RowsFileCheckTest, SameVerdictAsTheReader) {
    const std::string rows = std::string(kHeader) + kRow;
    struct Case {
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"", false},
        {"48\r\n26.03.2024", false},
        {kHeader, true},
        {rows, true},
        {rows + "\r\n", false},  // a second break at the end is an empty line
        {"48\n26.03.2024\r19.04.2024\r\n,2,1,2,3,4,5,6,7", true},
        {"48\r\n26.03.2024\r\n19.04.2024\r\n\"System 7/2\",1,2,4,7,18,30,11,12\r\n", true},
        {"48\r\n26.03.2024\r\n19.04.2024\r\nSystem 7/2,1,2,4,7,18,30,11,12\r\n", true},  // 10 fields
        {rows + "normal,1,05,06,13,37,43,5\r\n", false},
        {rows + "normal,1,05,06,13,37,43,5,1 2\r\n", true},  // the tenth field is dropped
        {rows + "normal,1,05,06,13,37,43,5,\r\n", false},    // an empty field is a blank
        {rows + std::string("normal,1,05,06,13,37,43,5,12\0x\r\n", 32), true},
        {"<!DOCTYPE html>\n<html lang=de>\n<body>\n</body>\n", false},
        {"x\r\n26.03.2024\r\n19.04.2024\r\n", false},
        {"48\r\nM\xE4rz\r\nApril\r\n", true},
        {"48\r\nM\xC3\xA4rz\r\nApril \xE4\r\n", true},
        {"48\r\nM\xC3\xA4rz\r\n\xEF\xBB\xBF\r\n", true},
        {"\xEF\xBB\xBF"
         "48\r\nM\xC3\xA4rz\xC3\r\nApril\r\n",
         true},
        {std::string("\xFE\xFF\0"
                     "4\0"
                     "8\0\n\0x\0\n\0y\0\n",
                     16),
         true},
        {std::string("\xFF\xFE"
                     "4\0"
                     "8\0\n\0\x3D\xD8\0\xDE\n\0y\0\n\0z",
                     19),
         true},  // a pair, then a lone byte
        {std::string("\xFF\xFE"
                     "4\0"
                     "8\0\n\0\x3D\xD8\n\0y\0\n\0",
                     16),
         true},  // a lone high surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(agreesWithTheReader(c.bytes).readable, c.readable);
    }
}

// The file is read a piece at a time: a CR LF, a UTF-16 code unit or a surrogate pair
// that the end of a piece cuts in two is read as one.
TEST_F(RowsFileCheckTest, PieceBoundariesCutNothing) {
    // The CR of line 3's break is the last byte of the first piece, its LF the first of
    // the second; an LF taken for a line of its own would be an empty row line.
    const std::string head = "48\r\n26.03.2024\r\n";
    const std::string crlf = head + std::string(kPiece - 1 - head.size(), 'x') + "\r\n" + kRow;
    EXPECT_TRUE(agreesWithTheReader(crlf).readable);

    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    // Line 2 long enough that a surrogate pair straddles the first piece's end (after
    // the mark and "48" CR LF, 10 bytes), or ends right at it.
    for (const std::size_t units : {(kPiece - 10) / 2 - 1, (kPiece - 10) / 2 - 2}) {
        SCOPED_TRACE(units);
        const std::u16string line2 = std::u16string(units, u'x') + u"\U0001F600z";
        const RowsFileCheck check =
            agreesWithTheReader(utf16(u"48\r\n" + line2 + u"\r\nbis\r\n1,2,3,4,5,6,7,8,9\r\n"));
        EXPECT_TRUE(check.readable);
        ASSERT_TRUE(check.line2.has_value());
        EXPECT_EQ(check.line2->substr(check.line2->size() - 5), "\xF0\x9F\x98\x80z");
    }
    // A UTF-16 CR LF across the first piece's end (the mark and "48" CR LF "von" CR LF
    // take 20 bytes).
    const std::u16string pad((kPiece - 2 - 20) / 2, u'y');
    EXPECT_TRUE(agreesWithTheReader(utf16(u"48\r\nvon\r\n" + pad + u"\r\n1,2,3,4,5,6,7,8,9")).readable);
}

// A big download is checked without being held whole: the memory taken stays far below
// the file's size.
TEST_F(RowsFileCheckTest, BigDownloadCheckedInLittleMemory) {
    const std::string file = path("big.tmp");
    constexpr std::size_t kBytes = 16 * 1024 * 1024;
    {
        std::ofstream out(file, std::ios::binary);
        out << kHeader;
        std::string block;
        while (block.size() < kPiece) block += kRow;
        for (std::size_t written = 0; written < kBytes; written += block.size()) out << block;
    }
    const std::string folder = path("daten/");
    std::filesystem::create_directory(folder);
    CodeDownloadSteps steps;
    steps.fetch = [&file](const std::string&, const std::string& ziel) {
        return ::rename(file.c_str(), ziel.c_str()) == 0;
    };
    steps.confirmOverwrite = [](const std::string&) { return true; };

    const test::HeapPeak peak;
    const CodeDownloadResult result = downloadRowsFile(folder, "https://server.test", "code", steps);
    const long long taken = peak.taken();
    EXPECT_EQ(result.status, CodeDownloadStatus::Stored);
    EXPECT_EQ(result.path, folder + "26.03.2024.kvrow");
    EXPECT_LT(taken, 1024 * 1024) << "bytes taken at the peak: " << taken;
}

// A row line whose fields run on past the nine the reader keeps is checked without
// holding those fields: the memory taken stays within a few times the file's size
// (each field held would take some 35 bytes a comma).
TEST_F(RowsFileCheckTest, EndlessRowLineCheckedInMemoryOfTheFile) {
    const std::string bytes = std::string(kHeader) + "normal,1,05,06,13,37,43,5,12" +
                              std::string(8 * 1024 * 1024, ',') + "\r\n" + kRow;
    const std::string file = path("download.tmp");
    writeBytes(file, bytes);

    const test::HeapPeak peak;
    const RowsFileCheck check = checkRowsFile(file, FormatSettings::german());
    const long long taken = peak.taken();
    EXPECT_TRUE(check.readable);
    EXPECT_LT(taken, 4 * static_cast<long long>(bytes.size())) << "bytes taken at the peak: " << taken;
}

TEST_F(RowsFileCheckTest, MissingFileIsAFileError) {
    EXPECT_THROW(checkRowsFile(path("fehlt.tmp"), FormatSettings::german()), FileError);
}

}  // namespace
}  // namespace kavorin
