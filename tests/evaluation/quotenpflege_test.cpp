// Upkeep of the quotas file: creation, extension, untouched file, damaged files.
#include "evaluation/quotenpflege.h"

#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/lotto.h"
#include "core/recordfile.h"
#include "eval_fixture.h"

namespace kavorin {
namespace {

using test::day;

// Each test works in the fixture's own folder: SetUp points the application path there and names
// the quotas file in it, and runAt runs QuotenFileProof on data with a clock fixed at the given
// day.
class QuotenFileProofTest : public test::EvalDirTest {
protected:
    void SetUp() override {
        EvalDirTest::SetUp();
        data.AnwPfad = dir_;
        data.QuotenFile = path("EJQuoten.ejq");
    }
    void runAt(double today) {
        FixedClock clock(today + 0.75);  // 18:00, the time of day is cut off
        QuotenFileProof(data, clock);
    }
    std::vector<TQuoten> fileRecords() const { return readRecordFile<TQuoten>(data.QuotenFile); }

    // A record with quotas of its own, so a rewrite that rebuilt it would show.
    static TQuoten realRecord(double datum) {
        // Starts from the standard quotas and changes the first and the last of the twelve, q[0]
        // and q[11], so a record rebuilt from StQuo would no longer match.
        TQuoten r = standardQuoten(datum);
        r.q[0] = 12345678.9;
        r.q[11] = 0;
        return r;
    }

    SharedData data;
};

struct NewFileCase {
    double today;
    std::vector<double> dates;
};

TEST_F(QuotenFileProofTest, missingFile_writesEveryDrawDayFromSecondJanuary) {
    // Draw days are Tuesdays and Fridays from Tuesday 2 January 2024 on, and a draw on the day of
    // the run counts: a run on Monday 15 January ends with Friday 12 January, and a run on 5
    // January ends with 5 January itself.
    const NewFileCase cases[] = {
        {day(2024, 1, 5), {day(2024, 1, 2), day(2024, 1, 5)}},
        {day(2023, 12, 1), {day(2024, 1, 2)}},  // the start date is always written
        {day(2024, 1, 2), {day(2024, 1, 2)}},
        {day(2024, 1, 15), {day(2024, 1, 2), day(2024, 1, 5), day(2024, 1, 9), day(2024, 1, 12)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dateToStr(c.today, fs));
        // Removing the file and clearing EJQ make every case start as if the program ran for the
        // first time.
        std::filesystem::remove(data.QuotenFile);
        data.EJQ.clear();
        runAt(c.today);
        const auto records = fileRecords();
        ASSERT_EQ(records.size(), c.dates.size());
        // Each record takes 104 bytes on disk, as the 312 and 208 byte sizes in the later tests
        // also show.
        EXPECT_EQ(readBytes(data.QuotenFile).size(), 104 * c.dates.size());
        for (std::size_t n = 0; n < records.size(); ++n) {
            EXPECT_EQ(records[n].datum, c.dates[n]);
            // q is zero-based and StQuo one-based, so quota k of a new record must be StQuo[k].
            for (int k = 1; k <= 12; ++k) EXPECT_EQ(records[n].q[k - 1], StQuo[k]);
        }
        ASSERT_EQ(data.EJQ.size(), records.size());
        EXPECT_EQ(0, std::memcmp(data.EJQ.data(), records.data(), records.size() * sizeof(TQuoten)));
    }
}

TEST_F(QuotenFileProofTest, oneRecordDue_keepsOldRecordsAndDropsTrailingBytes) {
    // With two records and 50 stray bytes, a run on 9 January adds one record: 3 × 104 = 312
    // bytes, the old 208 unchanged, the stray bytes gone.
    const std::vector<TQuoten> old = {realRecord(day(2024, 1, 2)), realRecord(day(2024, 1, 5))};
    const std::string oldBytes(reinterpret_cast<const char*>(old.data()), 2 * sizeof(TQuoten));
    writeBytes(data.QuotenFile, oldBytes + std::string(50, 'x'));

    runAt(day(2024, 1, 9));

    const std::string bytes = readBytes(data.QuotenFile);
    ASSERT_EQ(bytes.size(), 312u);
    EXPECT_EQ(bytes.substr(0, 208), oldBytes);
    const auto records = fileRecords();
    EXPECT_EQ(records[2].datum, day(2024, 1, 9));
    EXPECT_EQ(records[2].q[0], StQuo[1]);
    ASSERT_EQ(data.EJQ.size(), 3u);
    EXPECT_EQ(data.EJQ[1].q[0], 12345678.9);
}

TEST_F(QuotenFileProofTest, nothingDue_leavesFileUntouched) {
    const std::vector<TQuoten> old = {realRecord(day(2024, 1, 2)), realRecord(day(2024, 1, 5))};
    const std::string content =
        std::string(reinterpret_cast<const char*>(old.data()), 2 * sizeof(TQuoten)) + std::string(50, 'x');
    writeBytes(data.QuotenFile, content);
    const ino_t inode = inodeOf(data.QuotenFile);

    runAt(day(2024, 1, 8));  // the next draw, Tuesday 9 January, has not come

    EXPECT_EQ(readBytes(data.QuotenFile), content);
    // 258 is two records of 104 bytes plus the 50 stray bytes, which survive because nothing is
    // written.
    EXPECT_EQ(content.size(), 258u);
    EXPECT_EQ(inodeOf(data.QuotenFile), inode);  // not even replaced by an equal copy
    ASSERT_EQ(data.EJQ.size(), 2u);
    EXPECT_EQ(data.EJQ[1].datum, day(2024, 1, 5));
}

// From Wednesday 10 January the next record written is Friday 26 January, not Friday 12 January,
// then Tuesday 30 January, the day of the run.
TEST_F(QuotenFileProofTest, lastRecordOnWednesday_nextRecordIsFriday16DaysLater) {
    const std::vector<TQuoten> old = {standardQuoten(day(2024, 1, 10))};  // a Wednesday
    writeRecordFile(data.QuotenFile, old);

    runAt(day(2024, 1, 30));

    const auto records = fileRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].datum, day(2024, 1, 26));
    EXPECT_EQ(records[2].datum, day(2024, 1, 30));
}

// The two runs together must yield every Tuesday and Friday from 2 January to 2 July, none twice
// and none missed.
TEST_F(QuotenFileProofTest, createdThenExtended_recordNIsTheNthDrawDay) {
    runAt(day(2024, 3, 1));
    runAt(day(2024, 7, 2));

    std::vector<double> drawDays;
    for (double d = day(2024, 1, 2); d <= day(2024, 7, 2); d += 1) {
        // With 2 January 2024, a Tuesday, as the first draw day, numbers 3 and 6 pick out Tuesdays
        // and Fridays.
        if (dayOfWeek(d) == 3 || dayOfWeek(d) == 6) drawDays.push_back(d);
    }
    const auto records = fileRecords();
    ASSERT_EQ(records.size(), drawDays.size());
    for (std::size_t n = 0; n < records.size(); ++n) EXPECT_EQ(records[n].datum, drawDays[n]) << n;
}

TEST_F(QuotenFileProofTest, fileWithoutWholeRecord_isRebuiltAsIfMissing) {
    // 103 bytes are one short of a record, so the file holds no record and is written anew from 2
    // January: 208 bytes for 2 and 5 January.
    writeBytes(data.QuotenFile, std::string(103, '\1'));
    runAt(day(2024, 1, 5));
    const auto records = fileRecords();
    ASSERT_EQ(readBytes(data.QuotenFile).size(), 208u);
    EXPECT_EQ(records[0].datum, day(2024, 1, 2));
    EXPECT_EQ(records[1].datum, day(2024, 1, 5));
    EXPECT_EQ(data.EJQ.size(), 2u);
}

TEST_F(QuotenFileProofTest, lastDateNotACalendarDate_failsWithoutTouchingFile) {
    // Each of these dates, NaN, far too large and far too negative, must make the run throw
    // RangeError.
    for (double bad : {std::nan(""), 1e300, -1e15}) {
        std::vector<TQuoten> old = {standardQuoten(day(2024, 1, 2)), standardQuoten(bad)};
        writeRecordFile(data.QuotenFile, old);
        const std::string before = readBytes(data.QuotenFile);
        data.EJQ.clear();
        EXPECT_THROW(runAt(day(2024, 2, 1)), RangeError);
        EXPECT_EQ(readBytes(data.QuotenFile), before);
        // The file was read before its last date failed: the evaluation keeps its quotas.
        ASSERT_EQ(data.EJQ.size(), 2u);
        EXPECT_EQ(0, std::memcmp(data.EJQ.data(), old.data(), 2 * sizeof(TQuoten)));
    }
}

TEST_F(QuotenFileProofTest, dataFolderMissing_reportsFileError) {
    data.QuotenFile = path("fehlt/EJQuoten.ejq");
    EXPECT_THROW(runAt(day(2024, 1, 5)), FileError);
    EXPECT_FALSE(std::filesystem::exists(data.QuotenFile));
    EXPECT_TRUE(data.EJQ.empty());  // EJQ holds what the file holds: nothing
}

}  // namespace
}  // namespace kavorin
