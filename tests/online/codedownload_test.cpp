#include "online/codedownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

// Refused are names with a slash, a control character (tab, CR, NUL, DEL) or made only of "." or
// ".."; blanks, a question mark, leading dots, three dots and non-ASCII letters are accepted.
TEST(CodeDownloadNames, PlainFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"abc123", true},  {"Code mit Blank?", true},
        {"...", true},     {".versteckt", true},
        {"Grüße", true},   {"", false},
        {".", false},      {"..", false},
        {"../x", false},   {"a/b", false},
        {"/", false},      {"x\ty", false},
        {"x\ry", false},   {std::string("x\0y", 3), false},
        {"x\x7fy", false},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT_EQ, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPlainFileName(c.name), c.plain);
    }
}

// Letters, digits and "-", ".", "_", "~" stay; every other byte becomes "%" and two upper-case hex
// digits, so "ü" as UTF-8 C3 BC becomes %C3%BC.
TEST(CodeDownloadNames, CodeTravelsPercentEncodedInThePath) {
    struct Case {
        std::string code, encoded;
    };
    const Case cases[] = {
        {"Abc-09._~", "Abc-09._~"},
        {"Code mit Blank", "Code%20mit%20Blank"},
        {"a?b#c%d+e&f=g", "a%3Fb%23c%25d%2Be%26f%3Dg"},
        {"x/y\\z", "x%2Fy%5Cz"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(percentEncodeSegment(c.code), c.encoded);
    }
    // codeAddress joins the base, "/downloads/" and the encoded code.
    EXPECT_EQ(codeAddress("https://www.kavorin.example", "TG 2024?"),
              "https://www.kavorin.example/downloads/TG%202024%3F");
}

TEST(CodeDownloadNames, RowsFileNameFromLineTwo) {
    struct Case {
        std::string line2;
        std::string name;
    };
    const Case cases[] = {
        {"26.03.2024", "26.03.2024.kvrow"},
        {"26.03.2024 ", "26.03.2024 .kvrow"},  // used as it stands, not trimmed
        {"..", "...kvrow"},
        {"", ".kvrow"},
        {"../26.03.2024", ""},
        {"2024/03/26", ""},
        {"26.03.\t2024", ""},
        {std::string(249, 'x'), std::string(249, 'x') + ".kvrow"},  // 255 bytes
        {std::string(250, 'x'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        EXPECT_EQ(rowsFileNameOf(c.line2), c.name);
    }
}

// The download steps with a fetch that writes a given answer, in a fresh data folder.
class CodeDownloadTest : public test::TempDirTest {
protected:
    static constexpr const char* kBase = "https://server.test";
    static constexpr const char* kRows = "48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,05,06,13,37,43,5,12\r\n";

    CodeDownloadResult run(const std::string& code) {
        CodeDownloadSteps steps;
        // The tests never look for "ziel" by name, only at the folder's listing after the run, so
        // wherever the bytes go first, only the final file may remain.
        steps.fetch = [this](const std::string& quelle, const std::string& ziel) {
            fetched.push_back(quelle);
            if (!answer) return false;
            writeBytes(ziel, *answer);
            return true;
        };
        steps.confirmOverwrite = [this](const std::string& fileName) {
            asked.push_back(fileName);
            return overwrite;
        };
        return downloadRowsFile(dir_, kBase, code, steps);
    }

    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // By default every fetch succeeds with kRows and every overwrite question is answered no;
    // tests change these between runs.
    std::optional<std::string> answer = kRows;
    bool overwrite = false;
    std::vector<std::string> fetched;
    std::vector<std::string> asked;
};

TEST_F(CodeDownloadTest, RowsFileStoredUnderLineTwo) {
    const CodeDownloadResult result = run("TG 2024?");
    EXPECT_EQ(result.status, CodeDownloadStatus::Stored);
    EXPECT_EQ(result.path, path("26.03.2024.kvrow"));
    // "TG 2024?" reaches the fetch with its blank as %20 and its question mark as %3F.
    EXPECT_EQ(fetched, (std::vector<std::string>{std::string(kBase) + "/downloads/TG%202024%3F"}));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
    EXPECT_EQ(readBytes(path("26.03.2024.kvrow")), kRows);
    EXPECT_TRUE(asked.empty());
}

// The download never goes to a file named like the code: a code that names a file of
// the data folder leaves that file alone.
TEST_F(CodeDownloadTest, CodeNamingAnExistingFileLeavesItAlone) {
    writeBytes(path("optionen.ini"), "[MitStart]\r\nTrack=4\r\n");
    for (const bool serverKnowsIt : {false, true}) {
        SCOPED_TRACE(serverKnowsIt);
        if (!serverKnowsIt)
            answer.reset();
        else
            answer = kRows;
        run("optionen.ini");
        EXPECT_EQ(readBytes(path("optionen.ini")), "[MitStart]\r\nTrack=4\r\n");
    }
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow", "optionen.ini"}));
}

TEST_F(CodeDownloadTest, RefusedCodeFetchesNothing) {
    // Each code is refused before any fetch, so the fetched list stays empty and nothing appears
    // in the folder.
    for (const std::string code : {"", ".", "..", "../x", "a/b", "x\ty"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code).status, CodeDownloadStatus::WrongCode);
    }
    EXPECT_TRUE(fetched.empty());
    EXPECT_TRUE(folderNames().empty());
}

TEST_F(CodeDownloadTest, FailedDownloadOrNoRowsFileLeavesTheFolderAsItWas) {
    struct Case {
        std::optional<std::string> answer;
        CodeDownloadStatus status;
    };
    // A failed fetch reports WrongCode and fetched bytes the reader refuses report NotARowsFile;
    // in every case the file of the same name keeps "old" and no overwrite question is asked.
    const Case cases[] = {
        {std::nullopt, CodeDownloadStatus::WrongCode},
        {std::string("48\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("48"), CodeDownloadStatus::NotARowsFile},
        {std::string("48\r\n26.03.2024\r\n"), CodeDownloadStatus::NotARowsFile},  // no line 3
        {std::string("48\r\n../26.03.2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("48\r\n26/03/2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        // A captive portal's or a wrong server's page answered with success.
        {std::string("<!DOCTYPE html>\n<html lang=de>\n<head><title>Anmelden</title></head>\n"
                     "<body>WLAN-Anmeldung</body>\n</html>\n"),
         CodeDownloadStatus::NotARowsFile},
        {std::string("<!DOCTYPE html>\n<html lang=de>\n</html>\n"), CodeDownloadStatus::NotARowsFile},
        // Line 1 is no share count in the user's number format (German: decimal comma).
        {std::string("Anteile\r\n26.03.2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("48.5\r\n26.03.2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("\r\n26.03.2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        // A ticket row the reader refuses: a number cell empty, missing, not a number.
        {std::string(kRows) + "normal,1,05,06,13,37,,5,12\r\n", CodeDownloadStatus::NotARowsFile},
        {std::string(kRows) + "normal,1,05,06,13,37,43,5\r\n", CodeDownloadStatus::NotARowsFile},
        {std::string(kRows) + ",2,05,06,13,37,43,5,zwölf\r\n", CodeDownloadStatus::NotARowsFile},
        {std::string(kRows) + "\r\n" + ",2,01,10,27,40,47,8,10\r\n", CodeDownloadStatus::NotARowsFile},
        {std::string(kRows) + "\r\n", CodeDownloadStatus::NotARowsFile},  // an empty last line
    };
    // The old file has the very name a valid answer would be stored under, so any partial
    // replacement would show in its bytes.
    writeBytes(path("26.03.2024.kvrow"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(failed)"));
        answer = c.answer;
        EXPECT_EQ(run("code").status, c.status);
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
        EXPECT_EQ(readBytes(path("26.03.2024.kvrow")), "old");
    }
    EXPECT_TRUE(asked.empty());
}

// Every file the reader takes is kept byte for byte, under its line 2 as the reader
// decodes it.
TEST_F(CodeDownloadTest, FilesTheReaderTakesAreKeptAsTheyCame) {
    struct Case {
        std::string answer;
        std::string name;
    };
    // UTF-16LE with its byte-order mark, each character two bytes: 2 bytes of mark plus 4, 6 and 7
    // characters for the three lines make 36 bytes.
    const std::string utf16le(
        "\xFF\xFE"
        "4\0"
        "8\0\r\0\n\0M\0\xE4\0r\0z\0\r\0\n\0A\0p\0r\0i\0l\0\r\0\n\0",
        36);
    const Case cases[] = {
        {"48\r\n26.03.2024\r\n19.04.2024\r\n", "26.03.2024.kvrow"},  // no ticket row
        {"48\n26.03.2024\n19.04.2024\nnormal,1,5,6,13,37,43,5,12", "26.03.2024.kvrow"},
        {"48\r26.03.2024\r19.04.2024\r\"System 7/2\",1,2,4,7,18,30,11,12\r,2,2,4,7,18,38,11,12\r",
         "26.03.2024.kvrow"},
        // Numbers beyond the draw's ranges, in hexadecimal, signed, and fields beyond the
        // ninth: the reader takes them all.
        {"48,5\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,300,$1F,+3,-4,0x05,1,2,mehr,\r\n", "26.03.2024.kvrow"},
        {" 1e1 \r\nx\r\ny\r\n", "x.kvrow"},
        {"48\r\nM\xE4rz\r\nApril\r\n", "M\xC3\xA4rz.kvrow"},      // Windows-1252
        {"48\r\nM\xC3\xA4rz\r\nApril\r\n", "M\xC3\xA4rz.kvrow"},  // UTF-8
        {"\xEF\xBB\xBF"
         "48\r\nM\xC3\xA4rz\r\nApril\r\n",
         "M\xC3\xA4rz.kvrow"},
        {utf16le, "M\xC3\xA4rz.kvrow"},
        // Line 2 is UTF-8, but a later byte is not: the whole file is Windows-1252.
        {"48\r\nM\xC3\xA4rz\r\nApril \xE4\r\n", "M\xC3\x83\xC2\xA4rz.kvrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answer = c.answer;
        const CodeDownloadResult result = run("code");
        EXPECT_EQ(result.status, CodeDownloadStatus::Stored);
        EXPECT_EQ(result.path, path(c.name));
        EXPECT_EQ(folderNames(), (std::vector<std::string>{c.name}));
        EXPECT_EQ(readBytes(path(c.name)), c.answer);
        // Removing the file lets each case start from an empty folder, so the listing check sees
        // only that case's file.
        std::filesystem::remove(path(c.name));
    }
}

TEST_F(CodeDownloadTest, ExistingRowsFileReplacedOnlyWhenConfirmed) {
    writeBytes(path("26.03.2024.kvrow"), "old");
    overwrite = false;
    // Answering no gives Kept with the old bytes; the second run answers yes and gets Stored with
    // kRows, each run asking once about the same name.
    EXPECT_EQ(run("code").status, CodeDownloadStatus::Kept);
    EXPECT_EQ(readBytes(path("26.03.2024.kvrow")), "old");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));

    overwrite = true;
    const CodeDownloadResult result = run("code");
    EXPECT_EQ(result.status, CodeDownloadStatus::Stored);
    EXPECT_EQ(result.path, path("26.03.2024.kvrow"));
    EXPECT_EQ(readBytes(path("26.03.2024.kvrow")), kRows);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"26.03.2024.kvrow", "26.03.2024.kvrow"}));
}

TEST_F(CodeDownloadTest, FileErrorsRemoveTheDownload) {
    // The name is taken by a folder: the replacement fails after the question.
    std::filesystem::create_directory(path("26.03.2024.kvrow"));
    writeBytes(path("26.03.2024.kvrow/inside"), "x");
    overwrite = true;
    // With the overwrite confirmed, replacing a non-empty folder fails and surfaces as FileError;
    // the folder and its content survive and no other file is left beside them.
    EXPECT_THROW(run("code"), FileError);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
    EXPECT_EQ(readBytes(path("26.03.2024.kvrow/inside")), "x");

    // A fetch that fails on a file error leaves nothing behind either.
    CodeDownloadSteps steps;
    // The fetch writes part of a file and then throws, so downloadRowsFile has to remove that
    // partial file before the FileError reaches the caller.
    steps.fetch = [](const std::string&, const std::string& ziel) -> bool {
        writeBytes(ziel, "part");
        throw FileError::io(ENOSPC);
    };
    steps.confirmOverwrite = [](const std::string&) { return true; };
    EXPECT_THROW(downloadRowsFile(dir_, kBase, "code", steps), FileError);
    // Only the folder from the first part remains.
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
}

}  // namespace
}  // namespace kavorin
