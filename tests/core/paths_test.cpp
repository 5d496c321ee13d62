// Data folder, serial number, temporary folder, folder creation and the server address.
#include "core/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "core/shareddata.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

// Sets environment variables for one test and restores them afterwards.
class EnvTest : public ::testing::Test {
protected:
    // Restores every variable touched during the test to the value it had before its first setEnv;
    // a variable that was unset before is unset again rather than left empty.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void setEnv(const std::string& name, const std::optional<std::string>& value) {
        // Only the first change of a name records the old value, so later setEnv calls in the same
        // test cannot overwrite the original with an intermediate value.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

private:
    // Maps each touched variable to its value before the test, where nullopt means it was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};

using Env = std::optional<std::string>;

// The cases show that XDG_DATA_HOME wins only when it is set, non-empty and absolute, with a
// trailing slash dropped. Otherwise the result is HOME plus ".local/share", with no doubled slash.
// When neither applies the result is empty, and an absolute XDG value needs no HOME at all.
TEST_F(EnvTest, GetShellFolder_appDataFromXdgOrHome) {
    struct Case {
        Env xdg, home;
        std::string expected;
    } cases[] = {
        {"/srv/data", "/home/anna", "/srv/data"},
        {"/srv/data/", "/home/anna", "/srv/data"},
        {std::nullopt, "/home/anna", "/home/anna/.local/share"},
        {"", "/home/anna/", "/home/anna/.local/share"},
        {"relative/data", "/home/anna", "/home/anna/.local/share"},  // not absolute: ignored
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
        {"/srv/data", std::nullopt, "/srv/data"},
    };
    for (const Case& c : cases) {
        setEnv("XDG_DATA_HOME", c.xdg);
        setEnv("HOME", c.home);
        EXPECT_EQ(GetShellFolder(CSIDL_APPDATA), c.expected)
            << c.xdg.value_or("<unset>") << " " << c.home.value_or("<unset>");
    }
    // Even with XDG_DATA_HOME set, the id 5 gives an empty string, so the lookup above belongs to
    // CSIDL_APPDATA alone.
    setEnv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(GetShellFolder(5), "");
}

// The text is cut, not rounded: 123456789 gives "12345678", and the largest 32-bit value
// 4294967295 gives "42949672". Values of up to 8 digits, 0 included, pass unchanged.
TEST(Serial, serialTextKeepsTheFirst8Digits) {
    struct Case {
        std::uint32_t serial;
        const char* text;
    } cases[] = {{0, "0"},
                 {12345678, "12345678"},
                 {123456789, "12345678"},
                 {1234567890, "12345678"},
                 {4294967295u, "42949672"}};
    for (const Case& c : cases) EXPECT_EQ(serialText(c.serial), c.text) << c.serial;
}

// Only the shape of the result is checked: 1 to 8 decimal digits. A second call must give the same
// text.
TEST(Serial, rootFileSystemIdIsUpTo8Digits) {
    const std::string ser = GetHDSerialID(u'c');
    EXPECT_GE(ser.size(), 1u);
    EXPECT_LE(ser.size(), 8u);
    EXPECT_EQ(ser.find_first_not_of("0123456789"), std::string::npos) << ser;
    EXPECT_EQ(GetHDSerialID(u'c'), ser);
}

// TMPDIR gets exactly one trailing slash, and an unset or empty TMPDIR falls back to "/tmp/".
TEST_F(EnvTest, tempFolderEndsInSlash) {
    struct Case {
        Env tmpdir;
        std::string expected;
    } cases[] = {{"/var/tmp/k", "/var/tmp/k/"},
                 {"/var/tmp/k/", "/var/tmp/k/"},
                 {std::nullopt, "/tmp/"},
                 {"", "/tmp/"}};
    for (const Case& c : cases) {
        setEnv("TMPDIR", c.tmpdir);
        EXPECT_EQ(tempFolder(), c.expected) << c.tmpdir.value_or("<unset>");
    }
}

// The program's own temporary folder lies in the user's cache folder, or, for a user
// without one, in the temporary folder under a name of this user's own.
TEST_F(EnvTest, programTempFolderIsTheUsersOwn) {
    // The fallback folder name carries the effective user id, so users sharing one temporary
    // folder get separate folders.
    const std::string uid = std::to_string(::geteuid());
    struct Case {
        Env cache, home;
        std::string folder;
    } cases[] = {
        {"/srv/cache", "/home/anna", "/srv/cache/Kavorin/"},
        {"/srv/cache/", "/home/anna", "/srv/cache/Kavorin/"},
        {std::nullopt, "/home/anna", "/home/anna/.cache/Kavorin/"},
        {"relative/cache", "/home/anna/", "/home/anna/.cache/Kavorin/"},  // not absolute: ignored
        {std::nullopt, std::nullopt, "/var/tmp/k/Kavorin-" + uid + "/"},
        {"", "", "/var/tmp/k/Kavorin-" + uid + "/"},
    };
    // TMPDIR is fixed so the fallback cases have a known prefix.
    setEnv("TMPDIR", "/var/tmp/k");
    for (const Case& c : cases) {
        setEnv("XDG_CACHE_HOME", c.cache);
        setEnv("HOME", c.home);
        EXPECT_EQ(programTempFolder(), c.folder)
            << c.cache.value_or("<unset>") << " " << c.home.value_or("<unset>");
        // In every case tempFilePath is the program's temporary folder plus "tmp.tmp".
        EXPECT_EQ(tempFilePath(), c.folder + "tmp.tmp");
    }
    // A long folder name stays: a bare "tmp.tmp" would land in the working folder,
    // where a file of the user's of that name would be removed by the next download.
    const std::string longCache = "/" + std::string(245, 'c');
    setEnv("XDG_CACHE_HOME", longCache);
    EXPECT_EQ(tempFilePath(), longCache + "/Kavorin/tmp.tmp");
}

TEST_F(EnvTest, serverBaseFromEnvironmentWithoutTrailingSlash) {
    // The compile-time default with its trailing slashes stripped is what serverBase must give
    // when KAVORIN_SERVER is unset or empty.
    std::string fallback = KAVORIN_DEFAULT_SERVER;
    while (!fallback.empty() && fallback.back() == '/') fallback.pop_back();
    struct Case {
        Env server;
        std::string base;
    } cases[] = {{std::nullopt, fallback},
                 {"", fallback},
                 {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
                 {"https://127.0.0.1:8443/", "https://127.0.0.1:8443"}};
    for (const Case& c : cases) {
        setEnv("KAVORIN_SERVER", c.server);
        EXPECT_EQ(serverBase(), c.base);
        // Aktuell_Link is built on serverBase, so a trailing slash in the variable must not double
        // the slash before "/kvu/aktuell.html".
        EXPECT_EQ(Aktuell_Link(), c.base + "/kvu/aktuell.html");
    }
    EXPECT_EQ(fallback.rfind("https://", 0), 0u);
}

class FolderTest : public test::TempDirTest {
protected:
    // The usual mask, so the modes the code asks for show unchanged.
    void SetUp() override {
        TempDirTest::SetUp();
        // umask returns the previous mask, which TearDown restores; the mask belongs to the whole
        // process, so it must not leak into later tests.
        oldMask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask_);
        TempDirTest::TearDown();
    }
    static bool isDir(const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    static mode_t modeOf(const std::string& path) {
        struct stat info {};
        // Only the permission and special bits (07777) are kept, so the file-type bits don't spoil
        // comparisons with 0700; a failed stat gives 0.
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

private:
    mode_t oldMask_ = 0;
};

TEST_F(FolderTest, createFolderMakesOneLevel) {
    // A trailing slash is accepted, and a second call on an existing folder also returns true.
    EXPECT_TRUE(createFolder(path("Kavorin/")));
    EXPECT_TRUE(isDir(path("Kavorin")));
    EXPECT_TRUE(createFolder(path("Kavorin/")));  // already there
    // Only one level is made: a missing parent makes the call fail, and nothing is created.
    EXPECT_FALSE(createFolder(path("missing/Kavorin/")));
    EXPECT_FALSE(isDir(path("missing")));
    writeBytes(path("file"), "x");
    // A path naming an existing regular file fails rather than counting as present, and an empty
    // path fails too.
    EXPECT_FALSE(createFolder(path("file")));
    EXPECT_FALSE(createFolder(""));
}

TEST_F(FolderTest, createFoldersMakesMissingParents) {
    // Doubled and trailing slashes are tolerated while every missing level is made.
    EXPECT_TRUE(createFolders(path("a/b//c/")));
    EXPECT_TRUE(isDir(path("a/b/c")));
    EXPECT_TRUE(createFolders(path("a/b/c")));
    writeBytes(path("file"), "x");
    // A regular file in the middle of the path makes the whole call fail.
    EXPECT_FALSE(createFolders(path("file/sub")));
}

// The data folder holds the syndicate's rows: every folder made is for its owner
// alone, and an existing folder keeps the mode it has.
TEST_F(FolderTest, foldersAreMadeForTheirOwnerAlone) {
    // The parent is made 0755 by hand so the test can show that createFolders leaves an existing
    // folder's mode alone.
    ASSERT_EQ(::mkdir(path("open").c_str(), 0755), 0);
    EXPECT_TRUE(createFolders(path("open/share/Kavorin/")));
    EXPECT_TRUE(createFolder(path("single")));
    for (const char* made : {"open/share", "open/share/Kavorin", "single"})
        EXPECT_EQ(modeOf(path(made)), 0700u) << made;
    // Repeating the call on existing folders succeeds and changes no mode.
    EXPECT_TRUE(createFolders(path("open/share/Kavorin/")));
    EXPECT_EQ(modeOf(path("open")), 0755u);
}

}  // namespace
}  // namespace kavorin
