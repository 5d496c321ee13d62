#include "core/download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/errors.h"
#include "tests/support/https_server.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

using test::LocalHttpsServer;
using test::ScopedEnv;

class DownloadTest : public test::TempDirTest {
protected:
    static void SetUpTestSuite() { server_ = new LocalHttpsServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        TempDirTest::SetUp();
        trust_ = std::make_unique<ScopedEnv>("CURL_CA_BUNDLE", server_->caFile());
    }
    void TearDown() override {
        trust_.reset();
        TempDirTest::TearDown();
    }

    std::string url(const std::string& name) const { return server_->base() + "/" + name; }
    bool download(const std::string& name, const std::string& ziel, const DownloadLimits& limits = {}) {
        return herunterladen(path("tmp.tmp"), url(name), ziel, limits);
    }
    // Names in the test folder, so a leftover temporary file shows.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path("")))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static mode_t modeOf(const std::string& name) {
        struct stat info {};
        return ::lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    static LocalHttpsServer* server_;
    std::unique_ptr<ScopedEnv> trust_;
};

LocalHttpsServer* DownloadTest::server_ = nullptr;

TEST_F(DownloadTest, AnswerSizeDecides) {
    struct Case {
        std::string body;
        bool ok;
    };
    const Case cases[] = {
        {"", false}, {"abc", false}, {"abcd", true}, {std::string(5000, 'x') + "end", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.size());
        server_->put("size", c.body);
        writeBytes(path("ziel"), "old content that is longer");
        EXPECT_EQ(download("size", path("ziel")), c.ok);
        EXPECT_EQ(readBytes(path("ziel")), c.ok ? c.body : "old content that is longer");
        // The first copy is gone once it has decided.
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"ziel"}));
    }
}

TEST_F(DownloadTest, NewTargetIsCreated) {
    server_->put("new", "1234567");
    EXPECT_TRUE(download("new", path("fresh.kvrow")));
    EXPECT_EQ(readBytes(path("fresh.kvrow")), "1234567");
}

TEST_F(DownloadTest, ErrorStatusIsAFailureAndStoresNothing) {
    for (const char* status : {"404", "500", "204"}) {
        SCOPED_TRACE(status);
        server_->put("err", "<html>long error page</html>");
        server_->put("err.status", status);
        writeBytes(path("ziel"), "old");
        EXPECT_FALSE(download("err", path("ziel")));
        EXPECT_EQ(readBytes(path("ziel")), "old");
    }
    server_->remove("err.status");
    EXPECT_FALSE(download("missing-file", path("ziel")));
    EXPECT_EQ(readBytes(path("ziel")), "old");
}

TEST_F(DownloadTest, FailedSecondFetchKeepsTheOldTarget) {
    server_->put("once", "first and only");
    server_->put("once.fail-after", "1");
    writeBytes(path("ziel"), "old");
    EXPECT_FALSE(download("once", path("ziel")));
    EXPECT_EQ(readBytes(path("ziel")), "old");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"ziel"}));
}

TEST_F(DownloadTest, UnreachableOrUntrustedServerFails) {
    writeBytes(path("tmp.tmp"), "previous download");
    writeBytes(path("ziel"), "old");
    // Nothing listens on the port of a server that has gone.
    std::string deadBase;
    {
        LocalHttpsServer gone;
        deadBase = gone.base();
    }
    EXPECT_FALSE(herunterladen(path("tmp.tmp"), deadBase + "/x", path("ziel")));
    EXPECT_FALSE(std::filesystem::exists(path("tmp.tmp")));  // deleted, not made again
    EXPECT_EQ(readBytes(path("ziel")), "old");

    server_->put("trusted", "content");
    {
        ScopedEnv untrusted("CURL_CA_BUNDLE", server_->otherCaFile());
        EXPECT_FALSE(download("trusted", path("ziel")));
    }
    EXPECT_EQ(readBytes(path("ziel")), "old");
    // Plain http is never used, not even for a server that speaks it.
    EXPECT_FALSE(herunterladen(
        path("tmp.tmp"), "http://127.0.0.1:" + std::to_string(server_->port()) + "/trusted", path("ziel")));
    EXPECT_TRUE(download("trusted", path("ziel")));
}

TEST_F(DownloadTest, RedirectsOnlyToHttps) {
    server_->put("target", "redirected body");
    server_->put("to-https.redirect", url("target"));
    server_->put("to-http.redirect", "http://127.0.0.1:" + std::to_string(server_->port()) + "/target");
    EXPECT_TRUE(download("to-https", path("a")));
    EXPECT_EQ(readBytes(path("a")), "redirected body");
    EXPECT_FALSE(download("to-http", path("b")));
    EXPECT_FALSE(std::filesystem::exists(path("b")));
}

// A server that stops sending, after some bytes or before its headers.
TEST_F(DownloadTest, StalledTransferEnds) {
    server_->put("slow.stall", "");
    server_->put("silent.stall", "silent");
    DownloadLimits limits;
    limits.stallSeconds = 1;
    for (const char* name : {"slow", "silent"}) {
        SCOPED_TRACE(name);
        writeBytes(path("ziel"), "old");
        EXPECT_FALSE(download(name, path("ziel"), limits));
        EXPECT_EQ(readBytes(path("ziel")), "old");
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"ziel"}));
    }
}

// Every download ends: a body larger than maxBytes (announced or arriving without a
// length) and an answer slower than the lowest average speed fail, in either fetch,
// and leave neither a changed target nor a temporary file behind.
TEST_F(DownloadTest, AnswersBeyondTheLimitsFail) {
    const std::string atTheLimit(10 * KiB, 'r');
    server_->put("exact", atTheLimit);
    server_->put("exact.chunked", "");
    server_->put("over", atTheLimit + "!");
    server_->put("over.chunked", "");
    server_->put("announced", std::string(20 * KiB, 'a'));
    server_->put("endless.endless", "");
    server_->put("trickle", std::string(40, 't'));
    server_->put("trickle.trickle", "0.1");  // 10 bytes a second
    // A good first answer, then one beyond the limits.
    for (const char* then : {"endless", "trickle"}) {
        server_->put(std::string("then-") + then, "a first answer of some length");
        server_->put(std::string("then-") + then + ".next", then);
    }
    DownloadLimits limits;
    limits.maxBytes = 10 * KiB;
    limits.lowSpeedBytesPerSecond = 100;
    limits.lowSpeedSeconds = 1;
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"exact", true},    {"over", false},         {"announced", false},   {"endless", false},
                 {"trickle", false}, {"then-endless", false}, {"then-trickle", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("ziel"), "old");
        EXPECT_EQ(download(c.name, path("ziel"), limits), c.ok);
        EXPECT_EQ(readBytes(path("ziel")), c.ok ? atTheLimit : "old");
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"ziel"}));
    }
}

// The first copy is made only in a folder this user alone can enter. A missing folder
// is made so; any other is refused before anything is fetched into it, and what lies
// in it stays.
TEST_F(DownloadTest, FirstCopyFolderMustBePrivate) {
    server_->put("body", "a body of some length");
    EXPECT_TRUE(herunterladen(path("own/deeper/tmp.tmp"), url("body"), path("ziel")));
    EXPECT_EQ(readBytes(path("ziel")), "a body of some length");
    EXPECT_EQ(modeOf(path("own/deeper")), 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(path("own/deeper")));

    // A folder of the user's own that others may enter is closed, then used.
    for (const mode_t mode : {0755, 0770, 0701}) {
        SCOPED_TRACE(mode);
        const std::string folder = path("open" + std::to_string(mode));
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        writeBytes(path("ziel"), "old");
        EXPECT_TRUE(herunterladen(folder + "/tmp.tmp", url("body"), path("ziel")));
        EXPECT_EQ(readBytes(path("ziel")), "a body of some length");
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }

    ASSERT_EQ(::mkdir(path("private").c_str(), 0700), 0);
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: cannot be made here
    } cases[] = {
        {"a link to a private folder",
         [this](const std::string& folder) {
             return ::symlink(path("private").c_str(), folder.c_str()) == 0;
         }},
        // Only root can give a folder away.
        {"another user's",
         [](const std::string& folder) {
             return ::geteuid() == 0 && ::mkdir(folder.c_str(), 0755) == 0 &&
                    ::chown(folder.c_str(), 65534, 65534) == 0;
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = path("folder" + std::to_string(++n));
        if (!c.make(folder)) continue;
        writeBytes(folder + "/tmp.tmp", "left here");
        writeBytes(path("ziel"), "old");
        try {
            herunterladen(folder + "/tmp.tmp", url("body"), path("ziel"));
            ADD_FAILURE() << "no file error";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
        }
        EXPECT_EQ(readBytes(folder + "/tmp.tmp"), "left here");
        EXPECT_EQ(readBytes(path("ziel")), "old");
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        if (std::string(c.name) == "another user's") {
            EXPECT_EQ(info.st_mode & 0777, 0755u);
        }
    }
}

// While a download runs, its first copy is a file of this user's alone, made new even
// where a link was left at its name: the link's target is never written.
TEST_F(DownloadTest, FirstCopyIsPrivateWhileItExists) {
    server_->put("slow.stall", "");  // 10 bytes, then silence until the stall limit
    writeBytes(path("victim"), "another file");
    std::filesystem::create_symlink(path("victim"), path("tmp.tmp"));
    DownloadLimits limits;
    limits.stallSeconds = 1;
    bool result = true;
    std::thread run([&] { result = download("slow", path("ziel"), limits); });
    struct stat info {};
    bool seen = false;
    for (int i = 0; i < 1000 && !seen; ++i) {  // the first bytes arrive at once
        seen = ::lstat(path("tmp.tmp").c_str(), &info) == 0 && S_ISREG(info.st_mode);
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.join();
    EXPECT_FALSE(result);
    ASSERT_TRUE(seen);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(readBytes(path("victim")), "another file");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"victim"}));
}

// The answer is written beside the target first; a target whose name takes all the
// room a folder entry has is stored all the same.
TEST_F(DownloadTest, TargetWithTheLongestNameIsStored) {
    server_->put("body", "a body of some length");
    const std::string longest = path(std::string(249, 'x') + ".kvrow");
    writeBytes(longest, "old");
    EXPECT_TRUE(download("body", longest));
    EXPECT_EQ(readBytes(longest), "a body of some length");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{std::string(249, 'x') + ".kvrow"}));
}

TEST_F(DownloadTest, TargetFolderIsAFileError) {
    server_->put("body", "a body of some length");
    std::filesystem::create_directory(path("folder"));
    EXPECT_THROW(download("body", path("folder")), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"folder"}));  // the first copy is gone
    // A target in a folder that does not exist cannot be created either.
    EXPECT_THROW(download("body", path("nowhere/x")), FileError);
}

TEST_F(DownloadTest, FileSizeOfEntries) {
    EXPECT_EQ(GetFileSizeEx(path("missing")), -1);
    writeBytes(path("empty"), "");
    EXPECT_EQ(GetFileSizeEx(path("empty")), 0);
    EXPECT_GE(GetFileSizeEx(path("")), 0);  // a folder is an entry too
    // A sparse file of 5 GiB keeps its full 64-bit size.
    const std::int64_t big = 5LL << 30;
    writeBytes(path("big"), "");
    ASSERT_EQ(::truncate(path("big").c_str(), big), 0);
    EXPECT_EQ(GetFileSizeEx(path("big")), big);
}

}  // namespace
}  // namespace kavorin
