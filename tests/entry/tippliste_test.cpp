// "Tipps auslesen": both layouts on the window's examples and on the shapes that matter,
// the failures with the state they leave, and repeated readings.
#include "entry/tippliste.h"

#include "entry_fixture.h"

namespace kavorin {
namespace {

using test::errorOf;
using test::rowText;

using Lines = std::vector<std::string>;

// Each reading gets a fresh TippListeState only through the fixture, so state carries over between
// readings in one test.
class TippListeTest : public testing::Test {
protected:
    // Reads in a layout; the error's text, empty when the reading succeeded.
    std::string read(int layout, Lines lines, int maxRows = MaxEingabeRows) {
        // The lines are stored in memo before the reading, because layout 1 removes lines from the
        // memo it is given; bayernLottoListing checks memo afterwards.
        memo = std::move(lines);
        return errorOf([&] { tippsAuslesen(layout, memo, g1, state, maxRows); });
    }
    // Layout 0 is the "Lotto-Bay" listing and layout 1 is "Bayern-Lotto"; maxRows lets a test
    // lower the grid's limit.
    std::string lottobay(Lines lines, int maxRows = MaxEingabeRows) {
        return read(0, std::move(lines), maxRows);
    }
    std::string bayern(Lines lines) { return read(1, std::move(lines)); }

    CellGrid g1 = test::freshEntryGrid();
    TippListeState state;
    Lines memo;
};

// A head line, a main line with seven numbers and a Euro line with two; written out, they give 21
// rows: C(7,5) times C(2,2).
const char* const kSevenTwo[] = {"System 7/2", "Zahlen:\t02, 04, 07, 18, 30, 38, 49", "Eurozahlen:\t11, 12"};

TEST_F(TippListeTest, exampleOfM1) {
    // 21 system rows (1 to 21) and 24 normal rows (22 to 45) give 46 rows with the header. System
    // numbers are converted, so "02" becomes "2", while normal rows keep the text as written.
    ASSERT_EQ(lottobay(exampleListingM1()), "");
    EXPECT_EQ(exampleListingM1().size(), 27u);
    EXPECT_EQ(exampleListingM1()[3], "01. Reihe:\t05, 06, 13, 37, 43 + Eurozahlen: 5, 12");
    EXPECT_EQ(g1.rowCount(), 46);
    EXPECT_EQ(rowText(g1, 1), "System 7/2|1|2|4|7|18|30|11|12");
    EXPECT_EQ(rowText(g1, 21), "|21|7|18|30|38|49|11|12");
    EXPECT_EQ(rowText(g1, 22), "normal|1|05|06|13|37|43|5|12");
    EXPECT_EQ(rowText(g1, 23), "|2|01|10|27|40|47|8|10");
    EXPECT_EQ(rowText(g1, 45), "|24|18|34|37|39|48|6|9");
    // The state keeps the last system bet read, main count and Euro numbers.
    EXPECT_EQ(state.bet.sz1, 7);
    EXPECT_EQ(state.bet.sz2arr, (std::vector<int>{11, 12}));
}

// Two system bets in a row, empty lines passed over, row lines without a TAB split whole.
TEST_F(TippListeTest, exampleOfM2) {
    ASSERT_EQ(lottobay(exampleListingM2()), "");
    // System 8/2 fills rows 1 to 56 and System 7/2 rows 57 to 77, each numbered from 1. Four
    // normal rows follow. A row line without a TAB is split whole at the commas, so Z1 holds
    // "Reihe 15".
    EXPECT_EQ(g1.rowCount(), 82);
    EXPECT_EQ(rowText(g1, 1), "System 8/2|1|11|12|26|27|33|11|12");
    EXPECT_EQ(rowText(g1, 56), "|56|27|33|37|38|47|11|12");
    EXPECT_EQ(rowText(g1, 57), "System 7/2|1|4|10|13|25|28|2|10");
    EXPECT_EQ(rowText(g1, 77), "|21|13|25|28|42|48|2|10");
    EXPECT_EQ(rowText(g1, 78), "normal|1|Reihe 15|17|18|44|50|4|9");
    EXPECT_EQ(g1.cell(2, 79), "Reihe 22");
    EXPECT_EQ(g1.cell(2, 80), "Reihe 18");
    EXPECT_EQ(rowText(g1, 81), "|4|Reihe 12|15|27|47|50|2|9");
}

TEST_F(TippListeTest, lottobayShapes) {
    const struct {
        const char* what;
        Lines lines;
        int rowCount;
        std::vector<std::string> rows;  // rows 1.. as rowText
    } cases[] = {
        {"a blank in place of the TAB loses the first number",
         {"System", "Zahlen: 02, 04, 07, 18, 30, 38, 49", "Eurozahlen:\t11, 12"},
         7,
         {"System 6/2|1|4|7|18|30|38|11|12"}},
        {"a line holding System and Reihe is a head; its next lines are number lines",
         {"System Reihe", "01. Reihe:\t1, 2, 3, 4, 5", "x\t6,7"},
         2,
         {"System 5/2|1|1|2|3|4|5|6|7"}},
        {"row lines apart stay one group; a system starts a new one after it",
         {"01. Reihe:\t1, 2, 3, 4, 5 + Eurozahlen: 1, 2", "Werbung", "02. Reihe:\t6,7,8,9,10,3,4",
          kSevenTwo[0], kSevenTwo[1], kSevenTwo[2], "03. Reihe:\t11, 12, 13, 14, 15 + Eurozahlen: 5, 6"},
         25,
         {"normal|1|1|2|3|4|5|1|2", "|2|6|7|8|9|10|3|4", "System 7/2|1|2|4|7|18|30|11|12"}},
        {"system numbers: leading zeros vanish, hexadecimal and signs are taken",
         {"System", "Zahlen:\t$A, x4, 0x1F, 002, -3", "E:\t +1 ,2"},
         2,
         {"System 5/2|1|10|4|31|2|-3|1|2"}},
        {"fields beyond the seventh are ignored, texts are not tested",
         {"Reihe:\ta, b ,c,d,e,f,g,h"},
         2,
         {"normal|1|a|b|c|d|e|f|g"}},
        {"case matters: reihe and system are other lines",
         {"reihe\t1,2,3,4,5,6,7", "system"},
         5,
         {"||||||||"}},
        {"an empty memo changes nothing", {}, 5, {"||||||||"}},
    };
    // Each case starts from a fresh grid of 5 rows, so a count of 5 means nothing was written.
    for (const auto& c : cases) {
        g1 = test::freshEntryGrid();
        EXPECT_EQ(lottobay(c.lines), "") << c.what;
        EXPECT_EQ(g1.rowCount(), c.rowCount) << c.what;
        for (std::size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(rowText(g1, static_cast<int>(k) + 1), c.rows[k]) << c.what;
    }
}

TEST_F(TippListeTest, singleRowAfterSystemStartsItsOwnGroup) {
    // Row 1 is normal, rows 2 to 22 are the system, and the later row line gets its own "normal"
    // label and number 1 in row 23.
    ASSERT_EQ(lottobay({"01. Reihe:\t1,2,3,4,5,6,7", kSevenTwo[0], kSevenTwo[1], kSevenTwo[2],
                        "x Reihe\t8,9,10,11,12,1,2"}),
              "");
    EXPECT_EQ(rowText(g1, 23), "normal|1|8|9|10|11|12|1|2");
    EXPECT_EQ(g1.rowCount(), 24);
}

// Each failure ends the reading; what was written before it stays. `row` is the row to
// look at afterwards and `rowAfter` its cells.
TEST_F(TippListeTest, lottobayFailuresAndTheStateTheyLeave) {
    // Normal rows are written field by field. A missing sixth or seventh field fails after the row
    // count is set and the earlier fields are written. System bets fail before any write, so row 1
    // stays untouched and the count stays 5.
    const std::string range = "Fehler bei Bereichsprüfung";
    const std::string untouched = "||||||||";
    const struct {
        const char* what;
        Lines lines;
        std::string message;
        int rowCount;
        int row;
        std::string rowAfter;
    } cases[] = {
        {"five fields",
         {"01. Reihe:\t05, 06, 13, 37, 43"},
         "Listenindex außerhalb des gültigen Bereichs (5). TStringList-Bereich ist 0..4",
         2,
         1,
         "normal|1|05|06|13|37|43||"},
        {"no field",
         {"01. Reihe:\t"},
         "Listenindex außerhalb des gültigen Bereichs (0). TStringList ist leer",
         2,
         1,
         "normal|1|||||||"},
        {"a number that is none",
         {"System", "Zahlen:\t02, 4y", "E:\t1,2"},
         "'4y' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"a trailing comma",
         {"System", "Zahlen:\t1,2,3,4,5,", "E:\t1,2"},
         "'' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"a hexadecimal number beyond the signed range",
         {"System", "Zahlen:\t$FFFFFFFF,2,3,4,5", "E:\t1,2"},
         "'$FFFFFFFF' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"a bad Euro number",
         {"System", "Zahlen:\t1,2,3,4,5", "E:\t1,\t2"},
         "'' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"an empty line after the head",
         {"System", "", "Zahlen:\t1,2,3,4,5", "E:\t1,2"},
         range,
         5,
         1,
         untouched},
        // The empty line's count is refused only when the choices are counted, after the
        // Euro line has been converted: that line's conversion error comes first.
        {"an empty line after the head, then a Euro field that is no number",
         {"System", "", "Eurozahlen:\t11, 1x"},
         "'1x' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"an empty line after the head, then a Euro line ending in a TAB",
         {"System", "", "Eurozahlen:\t11,12\t"},
         "'' ist kein gültiger Integerwert",
         5,
         1,
         untouched},
        {"the head as last line", {"System"}, range, 5, 1, untouched},
        {"no Euro line", {"System", "Zahlen:\t1,2,3,4,5"}, range, 5, 1, untouched},
        {"a label without numbers", {"System", "Zahlen:", "E:\t1,2"}, range, 5, 1, untouched},
        {"four main numbers", {"System", "Zahlen:\t1,2,3,4", "E:\t1,2"}, range, 5, 1, untouched},
        {"one Euro number", {"System", "Zahlen:\t1,2,3,4,5", "E:\t1"}, range, 5, 1, untouched},
        {"a system after a row",
         {"Reihe\t1,2,3,4,5,6,7", "System", "Zahlen:\t1,2,3,4", "E:\t1,2"},
         range,
         2,
         2,
         untouched},
    };
    for (const auto& c : cases) {
        g1 = test::freshEntryGrid();
        EXPECT_EQ(lottobay(c.lines), c.message) << c.what;
        EXPECT_EQ(g1.rowCount(), c.rowCount) << c.what;
        EXPECT_EQ(rowText(g1, c.row), c.rowAfter) << c.what;
    }
}

TEST_F(TippListeTest, bigSystemIsRefusedBeforeAnythingIsWritten) {
    // One row before plus 21 system rows exceed the limit of 20. The refusal comes before any
    // write, so the count stays 2 and row 2 stays empty.
    const std::string message =
        lottobay({"Reihe\t1,2,3,4,5,6,7", "System", "Zahlen:\t1,2,3,4,5,6,7", "E:\t1,2"}, 20);
    EXPECT_EQ(
        message,
        "Das System 7/2 ergibt 21 Reihen; mit der 1 Reihe davor sind das mehr als die 20 Reihen, die die "
        "Tippeingabe aufnehmen kann. Das System wurde nicht übernommen.");
    EXPECT_EQ(g1.rowCount(), 2);
    EXPECT_EQ(rowText(g1, 2), "||||||||");
}

// A second reading with a shorter group: the rows it fills carry no label of the first.
TEST_F(TippListeTest, secondReadingLeavesNoStaleLabel) {
    // M1 leaves "normal" in row 22. The second reading writes rows 1 to 56 and empties each label
    // there, and its normal row puts "normal" in row 57.
    ASSERT_EQ(lottobay(exampleListingM1()), "");
    ASSERT_EQ(g1.cell(0, 22), "normal");
    ASSERT_EQ(
        lottobay({"System 8/2", "Zahlen:\t1,2,3,4,5,6,7,8", "Eurozahlen:\t1,2", "Reihe\t1,2,3,4,5,6,7"}), "");
    for (int r = 2; r <= 56; ++r) ASSERT_EQ(g1.cell(0, r), "") << r;
    EXPECT_EQ(g1.cell(0, 57), "normal");
    // A third, shorter reading sets the count to 3, so rows left from earlier readings drop out of
    // the grid.
    ASSERT_EQ(lottobay({"Reihe\t1,2,3,4,5,6,7", "Reihe\t1,2,3,4,5,6,7"}), "");
    EXPECT_EQ(rowText(g1, 1, 0, 1), "normal|1");
    EXPECT_EQ(rowText(g1, 2, 0, 1), "|2");
    EXPECT_EQ(g1.rowCount(), 3);
}

// "Bayern-Lotto": lines with "Tipp" and blank lines are removed from the memo, a "5 aus
// 50" line and the line after it make one row; everything is one "normal" group.
TEST_F(TippListeTest, bayernLottoListing) {
    // "Tipp" lines and blank lines, the one of two blanks included, are removed. Each "5 aus 50"
    // line plus its next line make one row: five mains from the first and two Euros from the
    // second. The last two lines stay in the memo but make no row.
    ASSERT_EQ(
        bayern({"Ihre Tipps", "  ", "Tipp 1", "5 aus 50\t3, 11, 24, 38, 47", "", "2 aus 12\t2, 9", "Tipp 2",
                "5 aus 50\t1,2,3,4,5", "2 aus 12\t10,12", "Spielschein-Nr. 4711", "Summe\t12,50"}),
        "");
    EXPECT_EQ(memo, (Lines{"5 aus 50\t3, 11, 24, 38, 47", "2 aus 12\t2, 9", "5 aus 50\t1,2,3,4,5",
                           "2 aus 12\t10,12", "Spielschein-Nr. 4711", "Summe\t12,50"}));
    EXPECT_EQ(g1.rowCount(), 3);
    EXPECT_EQ(rowText(g1, 1), "normal|1|3|11|24|38|47|2|9");
    EXPECT_EQ(rowText(g1, 2), "|2|1|2|3|4|5|10|12");
}

TEST_F(TippListeTest, bayernLottoShapes) {
    const struct {
        const char* what;
        Lines lines;
        int rowCount;
        std::vector<std::string> rows;
    } cases[] = {
        {"two 5 aus 50 lines in a row: the second is the first one's Euro line",
         {"5 aus 50\t1,2,3,4,5", "5 aus 50\t6,7,8,9,10", "5 aus 50\t11,12,13,14,15", "E\t1,2"},
         3,
         {"normal|1|1|2|3|4|5|6|7", "|2|11|12|13|14|15|1|2"}},
        {"seven numbers after the TAB: the next line's numbers are ignored",
         {"5 aus 50\t1,2,3,4,5,6,7", "E\t11,12"},
         2,
         {"normal|1|1|2|3|4|5|6|7"}},
        {"no TAB: the whole line, text before the numbers in the first field",
         {"5 aus 50: 1,2,3,4,5", "2 aus 12: 6,7"},
         2,
         {"normal|1|5 aus 50: 1|2|3|4|5|2 aus 12: 6|7"}},
        {"nothing found: only the header row is left, without its fixed row", {"System 7/2", "Reihe"}, 1, {}},
        {"an empty memo", {}, 1, {}},
    };
    for (const auto& c : cases) {
        g1 = test::freshEntryGrid();
        EXPECT_EQ(bayern(c.lines), "") << c.what;
        EXPECT_EQ(g1.rowCount(), c.rowCount) << c.what;
        for (std::size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(rowText(g1, static_cast<int>(k) + 1), c.rows[k]) << c.what;
        // When no row is found the count drops to 1, and the header loses its fixed-row status.
        if (c.rowCount == 1) {
            EXPECT_EQ(g1.fixedRows(), 0) << c.what;
        }
    }
}

// A "5 aus 50" line as the last line: its Euro line reads as empty, giving six fields.
// The row count is not set, but the memo keeps the removals.
TEST_F(TippListeTest, bayernLottoLastLineFails) {
    // The last "5 aus 50" line has no next line, so the row gets only five fields. Index 6 then
    // fails on the list 0..5, after row 2's mains are written. The count stays at the fresh grid's
    // 5, while the "Tipp" removal is kept in the memo.
    EXPECT_EQ(bayern({"Tipp", "5 aus 50\t1,2,3,4,5", "E\t6,7", "5 aus 50\t8,9,10,11,12"}),
              "Listenindex außerhalb des gültigen Bereichs (6). TStringList-Bereich ist 0..5");
    EXPECT_EQ(memo, (Lines{"5 aus 50\t1,2,3,4,5", "E\t6,7", "5 aus 50\t8,9,10,11,12"}));
    EXPECT_EQ(g1.rowCount(), 5);
    EXPECT_EQ(rowText(g1, 1), "normal|1|1|2|3|4|5|6|7");
    EXPECT_EQ(rowText(g1, 2), "|2|8|9|10|11|12||");
}

TEST(TrimControls, removesCodesUpToBlankAtBothEnds) {
    // Characters up to the blank, tab, \x01, CR and LF among them, are stripped at both ends.
    // Inner blanks stay, and a text of such characters only becomes empty.
    EXPECT_EQ(trimControls(std::string("\t\x01 05 \r\n", 8)), "05");
    EXPECT_EQ(trimControls(" 4 3 "), "4 3");
    EXPECT_EQ(trimControls(" \t "), "");
}

}  // namespace
}  // namespace kavorin
