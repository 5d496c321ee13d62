// Seeding a new data folder with the files supplied with the program.
#include "core/seed.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class SeedFolders : public test::TempDirTest {
protected:
    // KAVORIN_DATA_DIR is cleared for each test so only the folders a test creates count, and its
    // earlier value is set again in TearDown.
    void SetUp() override {
        TempDirTest::SetUp();
        if (const char* old = std::getenv("KAVORIN_DATA_DIR")) oldEnv_ = old;
        unsetenv("KAVORIN_DATA_DIR");
    }
    void TearDown() override {
        if (oldEnv_) setenv("KAVORIN_DATA_DIR", oldEnv_->c_str(), 1);
        TempDirTest::TearDown();
    }

    // Creates the folder with all its parents under the temporary folder and returns its path
    // without a trailing slash.
    std::string folder(const std::string& name) const {
        fs::create_directories(path(name));
        return path(name);
    }
    // A supply folder with a draws file, two rows files and a file that is no rows file.
    std::string supply() const {
        const std::string dir = folder("supply");
        writeBytes(dir + "/GewZahlen.ejz", std::string("\x01\x02\x00\x03", 4));
        writeBytes(dir + "/26.03.2024.kvrow", "48\r\n26.03.2024\r\n19.04.2024\r\n");
        writeBytes(dir + "/01.01.2025.kvrow", "12\r\n");
        writeBytes(dir + "/liesmich.txt", "x");
        return dir;
    }

    std::optional<std::string> oldEnv_;
};

TEST_F(SeedFolders, emptyFolder_receivesDrawsAndRowsFiles) {
    const std::string from = supply();
    const std::string to = folder("Kavorin") + "/";
    // Only the draws file and the .kvrow files are copied, and the names come back in ascending
    // order; liesmich.txt is left behind.
    const Names copied = seedDataFolder(from, to);
    EXPECT_EQ(copied, (Names{"01.01.2025.kvrow", "26.03.2024.kvrow", "GewZahlen.ejz"}));
    for (const std::string& name : copied)
        EXPECT_EQ(readBytes(to + name), readBytes(from + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(to + "liesmich.txt"));
}

// An existing draws file marks the folder as set up, so nothing is copied, not even the missing
// rows files.
TEST_F(SeedFolders, existingDrawsFile_nothingCopied) {
    const std::string from = supply();
    const std::string to = folder("Kavorin") + "/";
    writeBytes(to + "GewZahlen.ejz", "mine");
    EXPECT_TRUE(seedDataFolder(from, to).empty());
    EXPECT_EQ(readBytes(to + "GewZahlen.ejz"), "mine");
    EXPECT_FALSE(fs::exists(to + "26.03.2024.kvrow"));
}

// An existing rows file is skipped on its own while the other files are copied.
TEST_F(SeedFolders, existingRowsFile_keptWhileTheRestIsCopied) {
    const std::string from = supply();
    const std::string to = folder("Kavorin") + "/";
    writeBytes(to + "26.03.2024.kvrow", "edited");
    EXPECT_EQ(seedDataFolder(from, to), (Names{"01.01.2025.kvrow", "GewZahlen.ejz"}));
    EXPECT_EQ(readBytes(to + "26.03.2024.kvrow"), "edited");
    EXPECT_EQ(readBytes(to + "GewZahlen.ejz"), readBytes(from + "/GewZahlen.ejz"));
}

TEST_F(SeedFolders, noSupply_nothingHappens) {
    const std::string to = folder("Kavorin") + "/";
    // An empty supply path and a supply folder with no files both copy nothing.
    EXPECT_TRUE(seedDataFolder("", to).empty());
    EXPECT_TRUE(seedDataFolder(folder("empty"), to).empty());
    EXPECT_TRUE(fs::is_empty(to));
}

TEST_F(SeedFolders, missingDataFolder_throwsFileError) {
    // The target folder must already exist, because seedDataFolder does not create it.
    EXPECT_THROW(seedDataFolder(supply(), path("missing/")), FileError);
    EXPECT_FALSE(fs::exists(path("missing")));
}

// <root>/bin holds the program; share/kavorin is the installed place, data the build tree's.
TEST_F(SeedFolders, findSupplyDir_order) {
    // Each case builds a fresh tree: a bin folder, plus share/kavorin, data and env, each with or
    // without a draws file. findSupplyDir is then called on bin with and without a trailing slash.
    struct Case {
        const char* name;
        bool installed, buildTree, envSet, envHolds;
        const char* expected;  // relative to root, "" for none
    };
    const Case cases[] = {
        {"installedBeforeBuildTree", true, true, false, false, "share/kavorin"},
        {"buildTreeAlone", false, true, false, false, "data"},
        {"nothing", false, false, false, false, ""},
        {"environmentFirst", true, true, true, true, "env"},
        {"environmentWithoutDrawsFileSwitchesOff", true, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the whole temporary folder keeps one case's folders from affecting the next.
        fs::remove_all(dir_);
        const std::string bin = folder("bin");
        const auto place = [&](const char* dir, bool holds) {
            const std::string path = folder(dir);
            if (holds) writeBytes(path + "/GewZahlen.ejz", "d");
        };
        place("share/kavorin", c.installed);
        place("data", c.buildTree);
        place("env", c.envHolds);
        // When KAVORIN_DATA_DIR is set, only its folder is considered. Without a draws file in it
        // the result is empty, even though share/kavorin and data hold one.
        if (c.envSet)
            setenv("KAVORIN_DATA_DIR", path("env/").c_str(), 1);
        else
            unsetenv("KAVORIN_DATA_DIR");
        // An empty expected text means no supply folder is found.
        const std::string expected = *c.expected ? path(c.expected) : "";
        EXPECT_EQ(findSupplyDir(bin), expected);
        EXPECT_EQ(findSupplyDir(bin + "/"), expected);
    }
}

}  // namespace
}  // namespace kavorin
