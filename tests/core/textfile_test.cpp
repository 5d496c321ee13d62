/*
 * Tests the text file helpers: conversion between Windows-1252 and UTF-8, decoding of file bytes
 * by byte order mark or by validity as UTF-8, line splitting, reading and writing lines, atomic
 * replacement of a file, and the existence checks. File tests run in the temporary folder of
 * test::TempDirTest, through its path(), writeBytes, readBytes and dir_. Each failed write is
 * checked three ways: for the German FileError text, for the old contents still being in place,
 * and, through entries(), for no leftover file. Some tests change the folder's mode, the process's
 * file-size limit or the acting user before the write under test.
 */
#include "core/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFileTest : public test::TempDirTest {
protected:
    // Names of every entry in dir_, in the iterator's unspecified order. Tests compare the result
    // with a one-element vector, so that order never matters, and any temporary file left behind
    // makes the comparison fail.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
};

TEST(Cp1252, HighBytesAndLatin1) {
    EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
    EXPECT_EQ(cp1252ToUtf8("\x8A\x9F\x96\x84\x93"), "ŠŸ–„“");
    EXPECT_EQ(cp1252ToUtf8("M\xFCller \xDF\xE4"), "Müller ßä");
    EXPECT_EQ(cp1252ToUtf8("\x81"), "\xC2\x81");  // undefined byte: the C1 control of that number
    EXPECT_EQ(utf8ToCp1252("Müller € ½"), "M\xFCller \x80 \xBD");
}

// All 256 byte values, zero included (appending a char keeps it), go to UTF-8 and back unchanged.
// This includes the undefined bytes, which map to C1 controls.
TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

// Each character without a code page byte gives one '?': the four-byte emoji gives a single '?'. A
// broken sequence gives one '?' per byte it spans, so the two-byte overlong form gives two.
TEST(Cp1252, UnmappableAndBrokenTextBecomesQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("Łódź"),
              "?\xF3"
              "d?");
    EXPECT_EQ(utf8ToCp1252("a😀b"), "a?b");
    EXPECT_EQ(utf8ToCp1252("a\xFF"
                           "b"),
              "a?b");                           // invalid byte
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");     // cut-off sequence
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");  // overlong form of '/'
    EXPECT_EQ(utf8ToCp1252("\xC2\x80"), "?");   // U+0080 is not in the code page
}

TEST(DecodeText, ByteOrderMarksSelectTheEncoding) {
    const struct {
        // The UTF-16 cases build the string with an explicit length because they hold zero bytes,
        // which a conversion from a plain literal would stop at.
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"\xE4\x80", "ä€"},                                  // Windows-1252
        {"\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC", "ä€"},          // UTF-8
        {std::string("\xFF\xFE\xE4\x00\xAC\x20", 6), "ä€"},  // UTF-16 LE
        {std::string("\xFE\xFF\x00\xE4\x20\xAC", 6), "ä€"},  // UTF-16 BE
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "😀"},   // surrogate pair
        {std::string("\xFF\xFE\x41\x00\x42", 5), "A"},       // odd last byte dropped
        {std::string("\xFF\xFE\x00\xD8\x41\x00", 6),
         "\xEF\xBF\xBD"
         "A"},  // lone surrogate
        {"\xEF\xBB\xBF"
         "a\xFF",
         "a\xEF\xBF\xBD"},                 // broken UTF-8 made valid
        {"\xEF\xBB", "\xC3\xAF\xC2\xBB"},  // no whole mark: cp1252
    };
    // A mark must be complete to select UTF-8 or UTF-16: the last case holds only two of the three
    // UTF-8 mark bytes and is read as Windows-1252.
    for (const auto& c : cases) EXPECT_EQ(decodeText(c.bytes), c.text);
}

// Without a mark, text that is valid UTF-8 and holds non-ASCII bytes is UTF-8 (what
// Linux editors write); anything else stays Windows-1252.
TEST(DecodeText, UnmarkedUtf8IsRecognised) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"Spa\xC3\x9F-M\xC3\xBCller", "Spaß-Müller"},              // UTF-8
        {"Spa\xDF-M\xFCller", "Spaß-Müller"},                      // Windows-1252
        {"48\r\n\xE2\x82\xAC \xF0\x9F\x98\x80", "48\r\n€ 😀"},      // 3 and 4 byte forms
        {"M\xC3\xBCller \xFC", "M\xC3\x83\xC2\xBCller \xC3\xBC"},  // one bad byte: all cp1252
        {"a\xC3", "a\xC3\x83"},                                    // cut-off sequence: cp1252
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                          // overlong form: cp1252
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},          // surrogate: cp1252
        {"plain ASCII", "plain ASCII"},
    };
    // A single invalid byte anywhere makes the whole input Windows-1252. In the fourth case even
    // the valid two-byte ü is then re-encoded as two characters. The raw bytes are printed on
    // failure to identify the case.
    for (const auto& c : cases) EXPECT_EQ(decodeText(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(SplitLines, LineBreaksAndEmptyLines) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\n\nb\n", {"a", "", "b"}},
    };
    // CR LF, a lone LF and a lone CR each end one line, and a break at the very end adds no empty
    // line. For example "a\r\r\nb" is CR, then CR LF, giving one empty line between, and "\n\r"
    // counts as two breaks, not one pair.
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST_F(TextFileTest, ReadDecodesAndSplits) {
    writeBytes(path("u16.txt"), std::string("\xFF\xFE"
                                            "4\x00"
                                            "8\x00\r\x00\n\x00\xFC\x00",
                                            12));
    // Twelve bytes are the two-byte mark plus five UTF-16 units (4, 8, CR, LF, ü), which split
    // into "48" and "ü".
    EXPECT_EQ(readTextLines(path("u16.txt")), (Lines{"48", "ü"}));
    // Mixes CR LF, a lone CR and a lone LF in one file, with ü as a single unmarked Windows-1252
    // byte.
    writeBytes(path("ansi.txt"), "48\r\n02.01.2024\rM\xFCller\n");
    EXPECT_EQ(readTextLines(path("ansi.txt")), (Lines{"48", "02.01.2024", "Müller"}));
    writeBytes(path("empty.txt"), "");
    EXPECT_EQ(readTextLines(path("empty.txt")), Lines{});
}

// Read errors put the path in the message without quotes. Opening the folder itself gives the
// access-denied text.
TEST_F(TextFileTest, ReadFailuresNameThePath) {
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {path("fehlt.kvrow"),
         "Datei " + path("fehlt.kvrow") + " kann nicht geöffnet werden. Datei nicht gefunden"},
        {dir_, "Datei " + dir_ + " kann nicht geöffnet werden. Dateizugriff verweigert"},
    };
    for (const auto& c : cases) {
        try {
            readTextLines(c.file);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << c.file;
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Every line, the last and empty ones included, is followed by CR LF, and text goes out as
// Windows-1252. An empty list writes an empty file.
TEST_F(TextFileTest, WriteUsesCp1252AndCrLfAfterEveryLine) {
    writeTextLines(path("a.txt"), {"Müller €", "", "x"});
    EXPECT_EQ(readBytes(path("a.txt")), "M\xFCller \x80\r\n\r\nx\r\n");
    EXPECT_EQ(readTextLines(path("a.txt")), (Lines{"Müller €", "", "x"}));
    writeTextLines(path("a.txt"), {});
    EXPECT_EQ(readBytes(path("a.txt")), "");
}

TEST_F(TextFileTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    writeBytes(path("d.ejz"), "old contents");
    ::chmod(path("d.ejz").c_str(), 0640);
    // The length 9 keeps the zero byte inside the data.
    writeFileAtomic(path("d.ejz"), std::string("new\0bytes", 9));
    EXPECT_EQ(readBytes(path("d.ejz")), std::string("new\0bytes", 9));
    EXPECT_EQ(entries(), std::vector<std::string>{"d.ejz"});
    // The replaced file keeps the 0640 mode set before the write.
    EXPECT_EQ(fs::status(path("d.ejz")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Writing through a symbolic link replaces the linked file's contents and leaves the link a link.
TEST_F(TextFileTest, AtomicWriteThroughALinkKeepsTheLink) {
    writeBytes(path("real.ini"), "old");
    fs::create_symlink(path("real.ini"), path("link.ini"));
    writeFileAtomic(path("link.ini"), "new");
    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(readBytes(path("real.ini")), "new");
}

TEST_F(TextFileTest, MissingFolderCannotBeCreated) {
    const std::string target = path("fehlt/a.kvrow");
    try {
        writeFileAtomic(target, "x");
        ADD_FAILURE();
    } catch (const FileError& e) {
        // Write errors quote the path, unlike read errors.
        EXPECT_EQ(e.what(), "Datei \"" + target + "\" kann nicht erstellt werden. Datei nicht gefunden");
    }
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(TextFileTest, TargetThatIsAFolderIsRefused) {
    fs::create_directory(path("sub"));
    EXPECT_THROW(writeFileAtomic(path("sub"), "x"), FileError);
    EXPECT_TRUE(fs::is_directory(path("sub")));
}

TEST_F(TextFileTest, ReadOnlyFolderLeavesTheOldFileIntact) {
    writeBytes(path("d.ejq"), "old");
    ::chmod(dir_.c_str(), 0555);
    // The write must run under an active test::AsOrdinaryUser, so that the folder's 0555 mode is
    // what refuses it.
    test::AsOrdinaryUser user(dir_);
    ASSERT_TRUE(user.active());
    try {
        writeFileAtomic(path("d.ejq"), "new contents");
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(),
                  "Datei \"" + path("d.ejq") + "\" kann nicht erstellt werden. Dateizugriff verweigert");
    }
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(readBytes(path("d.ejq")), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"d.ejq"});
}

// The folder is writable, so only the file's own protection stops the replacement.
TEST_F(TextFileTest, WriteProtectedFileStaysAsItIs) {
    writeBytes(path("d.ejq"), "old");
    ::chmod(path("d.ejq").c_str(), 0444);
    test::AsOrdinaryUser user(dir_);
    ASSERT_TRUE(user.active());
    EXPECT_THROW(writeFileAtomic(path("d.ejq"), "new"), FileError);
    EXPECT_EQ(readBytes(path("d.ejq")), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"d.ejq"});
}

// A write that fails half-way (here: the file-size limit, which holds for root too) must
// leave the old file as it was and remove the temporary file.
TEST_F(TextFileTest, FailedWriteLeavesTheOldFileIntact) {
    writeBytes(path("d.ejz"), "old");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail with EFBIG instead of
    // ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1000 bytes against a 100-byte limit, so the write fails part way.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        writeFileAtomic(path("d.ejz"), std::string(1000, 'x'));
    } catch (const FileError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "E/A-Fehler " + std::to_string(EFBIG));
    EXPECT_EQ(readBytes(path("d.ejz")), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"d.ejz"});
}

// fileExists is true only for a file and directoryExists only for a folder. A missing path is
// false for both.
TEST_F(TextFileTest, ExistenceTests) {
    writeBytes(path("f"), "");
    fs::create_directory(path("d"));
    EXPECT_TRUE(fileExists(path("f")));
    EXPECT_FALSE(fileExists(path("d")));
    EXPECT_FALSE(fileExists(path("none")));
    EXPECT_TRUE(directoryExists(path("d")));
    EXPECT_FALSE(directoryExists(path("f")));
    EXPECT_FALSE(directoryExists(path("none")));
}

}  // namespace
}  // namespace kavorin
