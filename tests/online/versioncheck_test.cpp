// Reading the version-information file into UIPuf and the comparison of versions.
#include "online/versioncheck.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "tests/online/verinfos_fixture.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

using test::versionFile;
using test::versionRecord;

// Each test gets its own temporary folder from TempDirTest; readInto writes the bytes there under
// one fixed name and reads them back through readVersionInfos.
class VersionInfosTest : public test::TempDirTest {
protected:
    // Reads bytes as the file into a buffer that holds `before` first.
    std::string readInto(const std::string& bytes, const std::string& before) {
        writeBytes(path("verinfos.kvu"), bytes);
        TUpdateInfos puf;
        // The buffer is first filled with a whole record for `before`, so a case that leaves the
        // buffer untouched shows that text rather than whatever an unfilled TUpdateInfos would
        // hold.
        std::memcpy(&puf, versionRecord(before).data(), sizeof puf);
        readVersionInfos(path("verinfos.kvu"), puf);
        return puf.versionText();
    }
};

TEST_F(VersionInfosTest, lastWholeRecordEndsInTheBuffer) {
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"one record", versionFile({"1.2.0.0"}), "1.2.0.0"},
        {"last of three, not the highest", versionFile({"1.0.0.0", "1.2.0.0", "1.1.0.0"}), "1.1.0.0"},
        {"49 bytes: two records, the last byte ignored", versionFile({"1.0.0.0", "1.3.0.0"}) + "x",
         "1.3.0.0"},
        {"4 bytes keep the buffer", "abcd", "0.9"},
        {"23 bytes keep the buffer", std::string(23, '\x07'), "0.9"},
        {"empty file keeps the buffer", "", "0.9"},
        {"length byte over 12 is cut to 12", versionRecord("1.2.0.0-beta1", 200), "1.2.0.0-beta"},
        {"length byte 0 gives the empty version", versionRecord("1.2.0.0", 0), ""},
        {"Windows-1252 text shown in UTF-8", versionRecord("1.2\xE4"), "1.2\xC3\xA4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInto(c.bytes, "0.9"), c.expected);
    }
}

TEST_F(VersionInfosTest, missingFileThrowsFileErrorAndKeepsTheBuffer) {
    TUpdateInfos puf;
    std::memcpy(&puf, versionRecord("1.1").data(), sizeof puf);
    EXPECT_THROW(readVersionInfos(path("fehlt.kvu"), puf), FileError);
    EXPECT_EQ(puf.versionText(), "1.1");
}

TEST(VersionCompare, exactTextComparisonWithoutOrder) {
    const struct {
        const char* published;
        bool offered;
    } cases[] = {
        {"1.2.0.0", false}, {"1.2.0.1", true}, {"1.1.0.0", true},  {"1.2", true},
        {"1.2.0.0 ", true}, {"", true},        {"V1.2.0.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published);
        EXPECT_EQ(updateOffered("1.2.0.0", c.published), c.offered);
    }
}

}  // namespace
}  // namespace kavorin
