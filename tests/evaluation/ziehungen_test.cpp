// The draws file: reading, per-draw sets, date texts, adding and correcting draws.
#include "evaluation/ziehungen.h"

#include <cstring>

#include "core/errors.h"
#include "core/recordfile.h"
#include "eval_fixture.h"

namespace kavorin {
namespace {

using test::day;
using test::draw;
using test::setOf;

// The raw record bytes, so comparisons cover every field, the filler included.
std::string bytesOf(const std::vector<TGewZahlen>& v) {
    return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(TGewZahlen)};
}

class DrawsFileTest : public test::EvalDirTest {
protected:
    void SetUp() override {
        EvalDirTest::SetUp();
        data.AnwPfad = dir_;
        // The first draw has filler 0xAB, so tests can see whether stored records keep their
        // filler.
        stored = {draw(day(2024, 1, 2), {3, 11, 24, 38, 47}, {2, 9}, 0xAB),
                  draw(day(2024, 1, 5), {1, 2, 3, 4, 5}, {1, 12})};
    }
    SharedData data;
    std::vector<TGewZahlen> stored;
    // Content put in EJZ before a read, to tell whether the read replaced it.
    const TGewZahlen previous = draw(day(2020, 1, 1), {9, 9, 9, 9, 9}, {9, 9});
};

TEST_F(DrawsFileTest, read_takesWholeRecordsAndLeavesEjzAloneWithoutOne) {
    struct Case {
        const char* what;
        bool createFile;
        std::size_t extraBytes;  // bytes after the records
        int records;             // whole records in the file
        bool expectExists;
        std::size_t expectSize;  // EJZ afterwards (1 = the previous content kept)
    };
    // Records are 16 bytes: 15 bytes hold none, 33 hold two and a stray byte; the return value
    // tells only whether the file exists, and EJZ is replaced only when a whole record was read.
    const Case cases[] = {
        {"no file", false, 0, 0, false, 1},
        {"empty file", true, 0, 0, true, 1},
        {"15 bytes", true, 15, 0, true, 1},
        {"33 bytes", true, 1, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(data.drawsFile());
        if (c.createFile) {
            writeBytes(data.drawsFile(), bytesOf({stored.begin(), stored.begin() + c.records}) +
                                             std::string(c.extraBytes, '\x7f'));
        }
        data.EJZ = {previous};
        EXPECT_EQ(readDrawsFile(data), c.expectExists);
        ASSERT_EQ(data.EJZ.size(), c.expectSize);
        if (c.records > 0) {
            EXPECT_EQ(bytesOf(data.EJZ), bytesOf(stored));
        } else {
            EXPECT_EQ(data.EJZ[0].datum, previous.datum);
        }
    }
}

TEST_F(DrawsFileTest, read_unreadableFile_throwsAndKeepsEjz) {
    // The running test program: it exists, but cannot be opened for writing (busy),
    // whoever runs the test.
    std::filesystem::create_symlink("/proc/self/exe", data.drawsFile());
    data.EJZ = {previous};
    // The link's target exists but cannot be opened, so the read throws FileError and EJZ keeps
    // its earlier content.
    EXPECT_THROW(readDrawsFile(data), FileError);
    ASSERT_EQ(data.EJZ.size(), 1u);
    EXPECT_EQ(data.EJZ[0].datum, previous.datum);
}

TEST_F(DrawsFileTest, mengenBilden_holdsExactlyTheStoredNumbers) {
    data.EJZ = stored;
    // GZMengenBilden rebuilds both set lists from EJZ; the second call replaces the first call's
    // result, so there are still two entries.
    GZMengenBilden(data);
    data.EJZ[0] = draw(day(2024, 1, 2), {3, 12, 24, 38, 50}, {0, 9});
    GZMengenBilden(data);
    ASSERT_EQ(data.GZM1.size(), 2u);
    EXPECT_EQ(data.GZM1[0], setOf({3, 12, 24, 38, 50}));
    EXPECT_EQ(data.GZM2[0], setOf({0, 9}));  // 0 is taken as stored
    EXPECT_EQ(data.GZM1[1], setOf({1, 2, 3, 4, 5}));
}

TEST_F(DrawsFileTest, dateTexts_inDrawOrder) {
    // Dates are formatted as day.month.year with two-digit day and month, in EJZ order.
    data.EJZ = {draw(day(2024, 1, 2), {}, {}), draw(day(2024, 1, 5), {}, {}), draw(day(2024, 1, 9), {}, {})};
    EXPECT_EQ(drawDateTexts(data.EJZ, fs),
              (std::vector<std::string>{"02.01.2024", "05.01.2024", "09.01.2024"}));
}

TEST(Korrekt, needsExactlyFiveMainAndTwoEuroNumbers) {
    struct Case {
        NumberSet main, euro;
        bool ok;
    };
    const Case cases[] = {
        {setOf({1, 2, 3, 4, 5}), setOf({1, 2}), true},
        {setOf({1, 2, 3, 4}), setOf({1, 2}), false},
        {setOf({1, 2, 3, 4, 5}), setOf({1}), false},
        {setOf({1, 2, 3, 4, 5, 6}), setOf({1, 2}), false},
        {NumberSet{}, NumberSet{}, false},
    };
    // Only sets of exactly five main and two euro numbers are accepted.
    for (const Case& c : cases) EXPECT_EQ(Korrekt(c.main, c.euro), c.ok);
}

TEST_F(DrawsFileTest, append_storesNumbersAscendingWithZeroFiller) {
    data.EJZ = stored;
    writeDrawsFile(data.drawsFile(), stored);
    // The sets are given out of order; the record stores them ascending with filler 0, file and
    // EJZ end up equal, and the number sets grow by the new draw.
    ASSERT_TRUE(appendDraw(data, day(2024, 1, 9), setOf({47, 3, 38, 11, 24}), setOf({9, 2})));

    const auto file = readRecordFile<TGewZahlen>(data.drawsFile());
    ASSERT_EQ(file.size(), 3u);
    const TGewZahlen expected = draw(day(2024, 1, 9), {3, 11, 24, 38, 47}, {2, 9}, 0);
    EXPECT_EQ(bytesOf({file[2]}), bytesOf({expected}));
    EXPECT_EQ(bytesOf(file), bytesOf(data.EJZ));
    EXPECT_EQ(file[0].filler, 0xAB);  // a stored record keeps its filler
    ASSERT_EQ(data.GZM1.size(), 3u);
    EXPECT_EQ(data.GZM1[2], setOf({3, 11, 24, 38, 47}));
    EXPECT_EQ(data.GZM2[2], setOf({2, 9}));
}

TEST_F(DrawsFileTest, append_incompleteSelection_changesNothing) {
    data.EJZ = stored;
    writeDrawsFile(data.drawsFile(), stored);
    // Four main numbers are refused before anything is written.
    EXPECT_FALSE(appendDraw(data, day(2024, 1, 9), setOf({1, 2, 3, 4}), setOf({1, 2})));
    EXPECT_EQ(data.EJZ.size(), 2u);
    EXPECT_EQ(readBytes(data.drawsFile()), bytesOf(stored));
}

TEST_F(DrawsFileTest, append_failedWrite_leavesEjzAndFileSoTheDrawIsStoredOnce) {
    data.EJZ = stored;
    GZMengenBilden(data);
    data.AnwPfad = path("fehlt/");  // the rewrite cannot create its file
    // The draw must not reach EJZ or the sets when the write fails, or the retry below would store
    // it twice.
    EXPECT_THROW(appendDraw(data, day(2024, 1, 9), setOf({1, 2, 3, 4, 5}), setOf({1, 2})), FileError);
    EXPECT_EQ(data.EJZ.size(), 2u);
    EXPECT_EQ(data.GZM1.size(), 2u);

    data.AnwPfad = dir_;
    ASSERT_TRUE(appendDraw(data, day(2024, 1, 9), setOf({1, 2, 3, 4, 5}), setOf({1, 2})));
    // With the folder back, the same call stores the draw, and the file has three records, not
    // four.
    EXPECT_EQ(readRecordFile<TGewZahlen>(data.drawsFile()).size(), 3u);
    EXPECT_EQ(data.EJZ.size(), 3u);
}

TEST_F(DrawsFileTest, correct_changesOnlyTheNumbersOfThatDraw) {
    data.EJZ = stored;
    GZMengenBilden(data);
    writeDrawsFile(data.drawsFile(), stored);

    // Index 0 is the first draw; only its numbers change, sorted, while its date and filler 0xAB
    // stay.
    ASSERT_TRUE(correctDraw(data, 0, setOf({50, 12, 3, 24, 38}), setOf({5, 1})));

    std::vector<TGewZahlen> expected = stored;
    expected[0] = draw(day(2024, 1, 2), {3, 12, 24, 38, 50}, {1, 5}, 0xAB);
    EXPECT_EQ(readBytes(data.drawsFile()), bytesOf(expected));
    EXPECT_EQ(bytesOf(data.EJZ), bytesOf(expected));
    EXPECT_EQ(data.GZM1[0], setOf({3, 12, 24, 38, 50}));
    EXPECT_EQ(data.GZM2[0], setOf({1, 5}));
}

TEST_F(DrawsFileTest, correct_refusedCases_changeNothing) {
    data.EJZ = stored;
    GZMengenBilden(data);
    writeDrawsFile(data.drawsFile(), stored);
    const NumberSet five = setOf({1, 2, 3, 4, 5}), two = setOf({1, 2});

    EXPECT_FALSE(correctDraw(data, 0, setOf({1, 2, 3}), two));
    // -1 and 2 both lie outside the two stored draws and throw RangeError.
    EXPECT_THROW(correctDraw(data, -1, five, two), RangeError);
    EXPECT_THROW(correctDraw(data, 2, five, two), RangeError);  // the extra item while adding
    data.AnwPfad = path("fehlt/");
    EXPECT_THROW(correctDraw(data, 1, five, two), FileError);

    EXPECT_EQ(bytesOf(data.EJZ), bytesOf(stored));
    EXPECT_EQ(data.GZM1[1], setOf({1, 2, 3, 4, 5}));
    EXPECT_EQ(data.GZM2[1], setOf({1, 12}));
    // drawsFile names GewZahlen.ejz in the application path, so this checks the very file the
    // calls would write.
    EXPECT_EQ(readBytes(path("GewZahlen.ejz")), bytesOf(stored));
}

TEST(NextDrawDate, stepsFromLastDrawAndRefusesFutureDays) {
    std::vector<TGewZahlen> ejz = {draw(day(2024, 6, 7), {}, {})};  // a Friday
    FixedClock clock(day(2024, 6, 19) + 0.5);
    std::vector<std::string> shown;
    const ConfirmFn confirm = [&](const std::string& text) { shown.push_back(text); };

    // From Friday 7 June the next draw is Tuesday 11 June, which is not after 19 June, so it is
    // returned.
    EXPECT_EQ(nextDrawDate(ejz, clock, confirm), day(2024, 6, 11));
    ejz.back().datum = day(2024, 6, 18);
    // From Tuesday 18 June the next draw, Friday 21 June, lies after the clock's day: the result
    // is 0 and the refusal text is shown once.
    EXPECT_EQ(nextDrawDate(ejz, clock, confirm), 0.0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], NeuVerRefusal);

    clock.set(day(2024, 6, 21));  // 00:00 of the draw day
    // At midnight of the draw day that day counts as reached.
    EXPECT_EQ(nextDrawDate(ejz, clock, confirm), day(2024, 6, 21));
    // An empty list has no last draw to step from.
    EXPECT_THROW(nextDrawDate({}, clock, confirm), RangeError);
}

}  // namespace
}  // namespace kavorin
