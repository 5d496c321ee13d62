// Record layouts, record files and the reading of the quotas file.
#include "core/records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lotto.h"
#include "core/recordfile.h"
#include "core/shareddata.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

// Writes each byte as two lowercase hex digits, with single spaces between bytes, the format of
// kDrawHex. The unsigned char loop variable keeps bytes above 0x7f from sign-extending.
std::string hexBytes(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses hexBytes by reading a two-digit pair at every third position; the bound i + 1 < size
// stops before a lone trailing character.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

class RecordFileTest : public test::TempDirTest {
protected:
    void writeRaw(const std::string& name, const std::string& bytes) const { writeBytes(path(name), bytes); }
    std::string readRaw(const std::string& name) const { return readBytes(path(name)); }
};

// 2 January 2024 (day 45293), main numbers 3 11 24 38 47, Euro numbers 2 9, filler 0x7f.
const char* const kDrawHex = "00 00 00 00 a0 1d e6 40 03 0b 18 26 2f 02 09 7f";

// The record is built field by field, written out and compared with the fixed image. It is then
// read back to check that the same fields survive, so the layout is checked in both directions.
TEST_F(RecordFileTest, drawRecord_matchesByteImageBothWays) {
    TGewZahlen draw;
    draw.datum = 45293.0;
    const std::uint8_t gz[5] = {3, 11, 24, 38, 47};
    std::memcpy(draw.GZ, gz, 5);
    draw.SZ[0] = 2;
    draw.SZ[1] = 9;
    draw.filler = 0x7f;
    writeRecordFile(path("GewZahlen.ejz"), std::vector<TGewZahlen>{draw});
    EXPECT_EQ(hexBytes(readRaw("GewZahlen.ejz")), kDrawHex);

    const auto back = readRecordFile<TGewZahlen>(path("GewZahlen.ejz"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].datum, 45293.0);
    EXPECT_EQ(std::memcmp(back[0].GZ, gz, 5), 0);
    EXPECT_EQ(back[0].SZ[1], 9);
    EXPECT_EQ(back[0].filler, 0x7f);  // kept for the next rewrite
}

// Two records make 208 bytes, so one TQuoten is 104 bytes: an 8-byte datum, then twelve 8-byte
// quotas, with class k at offset 8k.
TEST_F(RecordFileTest, quotasRecord_classKAtOffset8k) {
    TQuoten rec;
    rec.datum = 45293.0;
    // q is zero-based while StQuo is indexed from 1 here, hence q[k - 1].
    for (int k = 1; k <= 12; ++k) rec.q[k - 1] = StQuo[k];
    writeRecordFile(path("EJQuoten.ejq"), std::vector<TQuoten>{rec, rec});
    const std::string bytes = readRaw("EJQuoten.ejq");
    ASSERT_EQ(bytes.size(), 208u);
    // Offset 8 of the first record is class 1.
    EXPECT_EQ(hexBytes(bytes.substr(8, 8)), "00 00 00 20 8a 01 8e 41");  // 62927172.00
    for (int k = 1; k <= 12; ++k) {
        double q;
        // 104 + 8k is class k inside the second record, which shows that records follow each other
        // with no gap.
        std::memcpy(&q, bytes.data() + 104 + 8 * k, 8);
        EXPECT_EQ(q, StQuo[k]) << "class " << k;
    }
}

// Each case supplies the 16 bytes after the 8-byte datum. The results show that the length byte is
// capped at 12 and that a zero length gives an empty text. They also show that the bytes are
// converted from Windows-1252, as the last case's two high bytes show.
TEST(UpdateInfos, versionText_takesLengthByteAtMost12Cp1252) {
    struct Case {
        std::string bytesAfterDatum;  // length byte + 12 characters + 3 filler
        std::string expected;
    } cases[] = {
        {"\x07"
         "1.2.0.0XXXXX"
         "\xff\xff\xff",
         "1.2.0.0"},
        {std::string(1, '\0') + "1.2.0.0XXXXX" + "abc", ""},
        {"\x0c"
         "123456789012"
         "abc",
         "123456789012"},
        {"\xff"
         "123456789012"
         "abc",
         "123456789012"},  // over-long length byte
        {"\x05"
         "2.0\xe4\x80"
         "0000000"
         "abc",
         "2.0ä€"},
    };
    for (const Case& c : cases) {
        TUpdateInfos info;
        ASSERT_EQ(c.bytesAfterDatum.size(), 16u);
        // The raw bytes are written over the struct after the datum, so TUpdateInfos is at least
        // 24 bytes, with its version text starting at offset 8.
        std::memcpy(reinterpret_cast<char*>(&info) + 8, c.bytesAfterDatum.data(), 16);
        EXPECT_EQ(info.versionText(), c.expected);
    }
}

// Only whole records are read: 33 bytes of 16-byte draws give 2 records (32 bytes), and 1000 bytes
// of 104-byte quotas give 9 (936). The 23 bytes are too few for one update record, so they give
// none.
TEST_F(RecordFileTest, trailingPartOfARecordIsNeverRead) {
    struct Case {
        std::size_t recordSize;
        std::size_t fileSize;
        std::size_t records;
    } cases[] = {
        {sizeof(TGewZahlen), 33, 2}, {sizeof(TQuoten), 1000, 9}, {sizeof(TUpdateInfos), 23, 0},
        {sizeof(TQuoten), 0, 0},     {sizeof(TQuoten), 104, 1},  {sizeof(TGewZahlen), 160000, 10000},
    };
    for (const Case& c : cases) {
        std::string bytes(c.fileSize, '\0');
        // The varying pattern i * 7 + 1 makes a shifted or misaligned read show up as a mismatch.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 1);
        writeRaw("f.bin", bytes);
        const std::string read = readRecordBytes(path("f.bin"), c.recordSize);
        EXPECT_EQ(read, bytes.substr(0, c.records * c.recordSize)) << c.fileSize;
    }
}

// The 1000 bytes are read as 9 quota records, and writing them back gives 936 bytes, so the 64
// trailing bytes are dropped.
TEST_F(RecordFileTest, rewriteDropsTheTrailingPart) {
    std::string bytes(1000, '\x11');
    writeRaw("EJQuoten.ejq", bytes);
    const auto records = readRecordFile<TQuoten>(path("EJQuoten.ejq"));
    ASSERT_EQ(records.size(), 9u);
    writeRecordFile(path("EJQuoten.ejq"), records);
    EXPECT_EQ(readRaw("EJQuoten.ejq"), bytes.substr(0, 936));
}

// A missing path and a folder both make the read throw FileError.
TEST_F(RecordFileTest, unreadableFilesThrowFileError) {
    mkdir(path("folder").c_str(), 0755);
    for (const char* name : {"missing.ejz", "folder"})
        EXPECT_THROW(readRecordBytes(path(name), 16), FileError) << name;
}

TEST_F(RecordFileTest, writeProtectedFileIsNeitherReadNorReplaced) {
    const std::string old = fromHex(kDrawHex);
    writeRaw("GewZahlen.ejz", old);
    chmod(path("GewZahlen.ejz").c_str(), 0444);
    // Mode 0444 binds only a user without root rights, so the test stops unless such a user is in
    // effect.
    test::AsOrdinaryUser user(dir_);
    ASSERT_TRUE(user.active());
    // Runs the operation and returns the FileError text, or "no error" when nothing is thrown;
    // other exception types pass through.
    const auto message = [](const auto& operation) {
        try {
            operation();
        } catch (const FileError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { readRecordBytes(path("GewZahlen.ejz"), 16); }), "Dateizugriff verweigert");
    EXPECT_EQ(message([&] { writeRecordBytes(path("GewZahlen.ejz"), std::string(32, '\0')); }),
              "Dateizugriff verweigert");
    // After the failed write the file still holds its original 16 bytes, so it was neither
    // truncated nor replaced.
    EXPECT_EQ(readRaw("GewZahlen.ejz"), old);
}

// A record file that cannot be made reports the plain text of the cause, never the
// "kann nicht erstellt werden" of the text files.
TEST_F(RecordFileTest, failedWriteThrowsTheCauseAndLeavesTheTargetAlone) {
    // With "folder" as the target, writing over a directory must fail with access denied.
    mkdir(path("folder").c_str(), 0755);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"no/such/GewZahlen.ejz", "Datei nicht gefunden"},
        {"folder", "Dateizugriff verweigert"},
    };
    for (const auto& c : cases) {
        try {
            writeRecordBytes(path(c.name), std::string(16, '\0'));
            // This line is reached only when nothing is thrown, which counts as a failure.
            ADD_FAILURE() << c.name;
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    // The stat after the loop confirms that the write attempt neither removed nor replaced the
    // folder.
    struct stat info {};
    ASSERT_EQ(stat(path("folder").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// Quoteneinlesen ----------------------------------------------------------------------

TQuoten quotaRecord(double datum) {
    // Quota k is datum + k, so the last quota, datum + 11, shows which record a value came from.
    TQuoten rec;
    rec.datum = datum;
    for (int k = 0; k < 12; ++k) rec.q[k] = datum + k;
    return rec;
}

std::vector<double> dates(const std::vector<TQuoten>& records) {
    std::vector<double> out;
    for (const TQuoten& r : records) out.push_back(r.datum);
    return out;
}

// The array is replaced only when the file holds at least one whole record. An empty file, or 103
// bytes (one short of a 104-byte record), leave the old array. Bytes past the last whole record
// are ignored, as in the 50-byte case.
TEST_F(RecordFileTest, Quoteneinlesen_replacesOnlyWhenTheFileHoldsARecord) {
    struct Case {
        const char* name;
        std::vector<double> before;
        std::vector<double> inFile;
        std::size_t extraBytes;
        std::vector<double> after;
    } cases[] = {
        {"longer array", {1, 2, 3}, {10, 11}, 0, {10, 11}},
        {"shorter array", {1}, {10, 11, 12}, 50, {10, 11, 12}},
        {"empty array", {}, {10}, 0, {10}},
        {"empty file", {1, 2, 3}, {}, 0, {1, 2, 3}},
        {"no whole record", {1, 2, 3}, {}, 103, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SharedData data;
        data.QuotenFile = path("EJQuoten.ejq");
        for (double d : c.before) data.EJQ.push_back(quotaRecord(d));
        std::vector<TQuoten> file;
        for (double d : c.inFile) file.push_back(quotaRecord(d));
        // The file holds the raw byte image of the records followed by filler bytes.
        writeRaw("EJQuoten.ejq",
                 std::string(reinterpret_cast<const char*>(file.data()), file.size() * sizeof(TQuoten)) +
                     std::string(c.extraBytes, '\x55'));
        Quoteneinlesen(data);
        EXPECT_EQ(dates(data.EJQ), c.after) << c.name;
        if (!data.EJQ.empty()) {
            // Checks that the last record's quotas were read along with its date.
            EXPECT_EQ(data.EJQ.back().q[11], data.EJQ.back().datum + 11) << c.name;
        }
    }
}

// A missing file throws FileError and leaves the existing array as it was instead of clearing it.
TEST_F(RecordFileTest, Quoteneinlesen_missingFileThrowsAndKeepsTheArray) {
    SharedData data;
    data.QuotenFile = path("EJQuoten.ejq");
    data.EJQ = {quotaRecord(1), quotaRecord(2)};
    EXPECT_THROW(Quoteneinlesen(data), FileError);
    EXPECT_EQ(dates(data.EJQ), (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace kavorin
