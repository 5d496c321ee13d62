#include "online/codedownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPlainFileName(c.name), c.plain);
    }
}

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
    EXPECT_EQ(codeAddress("https://www.kavorin.example", "TG 2024?"),
              "https://www.kavorin.example/downloads/TG%202024%3F");
}

TEST(CodeDownloadNames, RowsFileNameFromLineTwo) {
    struct Case {
        std::vector<std::string> lines;
        std::string name;
    };
    const Case cases[] = {
        {{"48", "26.03.2024", "19.04.2024", "normal,1,1,2,3,4,5,1,2"}, "26.03.2024.kvrow"},
        {{"48", "26.03.2024 "}, "26.03.2024 .kvrow"},  // used as it stands, not trimmed
        {{"48", ".."}, "...kvrow"},
        {{"48", ""}, ".kvrow"},
        {{}, ""},
        {{"48"}, ""},
        {{"48", "../26.03.2024"}, ""},
        {{"48", "2024/03/26"}, ""},
        {{"48", "26.03.\t2024"}, ""},
        {{"48", std::string(249, 'x')}, std::string(249, 'x') + ".kvrow"},  // 255 bytes
        {{"48", std::string(250, 'x')}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size() > 1 ? c.lines[1] : "(no line 2)");
        EXPECT_EQ(rowsFileNameOf(c.lines), c.name);
    }
}

// The download steps with a fetch that writes a given answer, in a fresh data folder.
class CodeDownloadTest : public test::TempDirTest {
protected:
    static constexpr const char* kBase = "https://server.test";
    static constexpr const char* kRows = "48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,05,06,13,37,43,5,12\r\n";

    CodeDownloadResult run(const std::string& code) {
        CodeDownloadSteps steps;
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

    std::optional<std::string> answer = kRows;
    bool overwrite = false;
    std::vector<std::string> fetched;
    std::vector<std::string> asked;
};

TEST_F(CodeDownloadTest, RowsFileStoredUnderLineTwo) {
    const CodeDownloadResult result = run("TG 2024?");
    EXPECT_EQ(result.status, CodeDownloadStatus::Stored);
    EXPECT_EQ(result.path, path("26.03.2024.kvrow"));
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
    const Case cases[] = {
        {std::nullopt, CodeDownloadStatus::WrongCode},
        {std::string("48\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("48"), CodeDownloadStatus::NotARowsFile},
        {std::string("48\r\n../26.03.2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
        {std::string("48\r\n26/03/2024\r\n19.04.2024\r\n"), CodeDownloadStatus::NotARowsFile},
    };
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

TEST_F(CodeDownloadTest, ExistingRowsFileReplacedOnlyWhenConfirmed) {
    writeBytes(path("26.03.2024.kvrow"), "old");
    overwrite = false;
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
    EXPECT_THROW(run("code"), FileError);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
    EXPECT_EQ(readBytes(path("26.03.2024.kvrow/inside")), "x");

    // A fetch that fails on a file error leaves nothing behind either.
    CodeDownloadSteps steps;
    steps.fetch = [](const std::string&, const std::string& ziel) -> bool {
        writeBytes(ziel, "part");
        throw FileError::io(ENOSPC);
    };
    steps.confirmOverwrite = [](const std::string&) { return true; };
    EXPECT_THROW(downloadRowsFile(dir_, kBase, "code", steps), FileError);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"26.03.2024.kvrow"}));
}

}  // namespace
}  // namespace kavorin
