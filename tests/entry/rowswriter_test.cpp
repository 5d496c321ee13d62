// The rows file, the text export and "0X -> X" on the entry grid; the rows file read back
// by the main window's reader.
#include "entry/rowswriter.h"

#include "core/errors.h"
#include "core/textfile.h"
#include "entry/tippliste.h"
#include "entry_fixture.h"
#include "evaluation/spielreihen.h"
#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

using Lines = std::vector<std::string>;

// Adds each listed member to an empty NumberSet, so the sets the reader builds in tm1 and tm2 can
// be compared with a plain list.
NumberSet setOf(std::initializer_list<int> members) {
    NumberSet set;
    for (int n : members) set.add(n);
    return set;
}

// g1 is the entry grid the readings fill; g2 is built with StagingCols columns, 5 rows, no fixed
// column and one fixed row, and the text export overwrites it.
class EntryWriterTest : public test::TempDirTest {
protected:
    // Fills g1 from the M1 listing in layout 0. The reading tests show this gives 46 rows: the
    // header row, then 45 bet rows.
    void readExample() {
        Lines lines = exampleListingM1();
        TippListeState state;
        tippsAuslesen(0, lines, g1, state);
    }
    // The three header strings come back as the file's first three lines; one line follows for
    // each kept grid row.
    Lines rowsFile() { return rowsFileLines(g1, "48", "26.03.2024", "19.04.2024"); }

    CellGrid g1 = test::freshEntryGrid();
    CellGrid g2{StagingCols, 5, 0, 1};
};

TEST_F(EntryWriterTest, freshWindowWritesTheHeaderOnly) {
    // A fresh grid has no row with a first main number, so only the header is written, before and
    // after the zero removal.
    EXPECT_EQ(rowsFile(), (Lines{"48", "26.03.2024", "19.04.2024"}));
    removeLeadingZeros(g1);
    EXPECT_EQ(rowsFile(), (Lines{"48", "26.03.2024", "19.04.2024"}));
}

TEST_F(EntryWriterTest, exampleGivesFortyEightLines) {
    readExample();
    const Lines lines = rowsFile();
    // 3 header lines plus the 45 bet rows give 48. The label with a blank is quoted and "normal"
    // is not.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[3], "\"System 7/2\",1,2,4,7,18,30,11,12");
    EXPECT_EQ(lines[4], ",2,2,4,7,18,38,11,12");
    EXPECT_EQ(lines[24], "normal,1,05,06,13,37,43,5,12");
    EXPECT_EQ(lines[47], ",24,18,34,37,39,48,6,9");
}

// Only an empty "Z1" leaves a row out; the header fields are free text.
TEST_F(EntryWriterTest, rowsWithoutFirstMainNumberAreLeftOut) {
    // Row 1 loses its Z1 and is dropped even though its other fields are set. Row 2 has only Z1
    // "Wort", so it is kept with eight empty fields. Row 3 stays empty and is dropped. The header
    // fields pass through unquoted, even with a comma in them.
    g1.setRowCount(4);
    g1.setRowFields(1, {"", "1", "", "2", "3", "4", "5", "6", "7"});
    g1.setCell(0, 1, "");
    g1.setCell(2, 1, "");
    g1.setCell(2, 2, "Wort");
    g1.setCell(2, 4, "9");  // beyond the row count
    EXPECT_EQ(rowsFileLines(g1, "vier,5", "", "x y"), (Lines{"vier,5", "", "x y", ",,Wort,,,,,,"}));
}

TEST_F(EntryWriterTest, leadingZerosLeaveMainColumnsOnly) {
    readExample();
    g1.setCell(7, 22, "05");
    g1.setCell(2, 46, "05");  // beyond the row count
    const struct {
        const char* before;
        const char* after;
    } texts[] = {{"05", "5"},    {"10", "10"}, {"50", "50"},   {"005", "05"},
                 {"0909", "99"}, {"", ""},     {"a07b", "a7b"}};
    // Cells go into Z2..Z5 of rows 30 to 36. Each "0" followed by a digit loses the zero, pairs
    // taken left to right without overlap: "005" becomes "05", and "0909" becomes "99".
    for (int k = 0; k < 7; ++k) g1.setCell(3 + k % 4, 30 + k, texts[k].before);
    removeLeadingZeros(g1);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(g1.cell(3 + k % 4, 30 + k), texts[k].after) << texts[k].before;
    // The header row, the S1 column and row 46, which lies beyond the row count, keep their zeros.
    EXPECT_EQ(test::rowText(g1, 0), "Art|Reihe|Z1|Z2|Z3|Z4|Z5|S1|S2");
    EXPECT_EQ(test::rowText(g1, 22), "normal|1|5|6|13|37|43|05|12");
    EXPECT_EQ(g1.cell(2, 46), "05");
    g1.setCell(7, 22, "5");
    EXPECT_EQ(rowsFile()[24], "normal,1,5,6,13,37,43,5,12");
}

TEST_F(EntryWriterTest, textExportOfTheExample) {
    readExample();
    // The export writes one CRLF line per bet row, Z1..S2 only. g2 ends up with the same 45 rows
    // under a Z1..S2 header.
    writeTextExport(path("reihen.txt"), g1, g2);
    const std::string bytes = readBytes(path("reihen.txt"));
    const Lines lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(bytes.substr(0, 19), "2,4,7,18,30,11,12\r\n");
    EXPECT_EQ(lines[21], "05,06,13,37,43,5,12");
    EXPECT_EQ(g2.rowCount(), 46);
    EXPECT_EQ(test::rowText(g2, 0, 0, 6), "Z1|Z2|Z3|Z4|Z5|S1|S2");
    EXPECT_EQ(test::rowText(g2, 45, 0, 6), "18|34|37|39|48|6|9");
}

TEST_F(EntryWriterTest, textExportOfEmptyGrids) {
    writeTextExport(path("frisch.txt"), g1, g2);
    // Every row of the fresh grid after the header gives a line of seven empty fields, empty rows
    // included. After a layout-1 reading that found nothing, the file is empty and g2 shrinks to
    // one row with no fixed row.
    EXPECT_EQ(readBytes(path("frisch.txt")), ",,,,,,\r\n,,,,,,\r\n,,,,,,\r\n,,,,,,\r\n");
    // A "Bayern-Lotto" reading that found nothing leaves g1 with its header row only.
    Lines nothing;
    TippListeState state;
    tippsAuslesen(1, nothing, g1, state);
    writeTextExport(path("leer.txt"), g1, g2);
    EXPECT_EQ(readBytes(path("leer.txt")), "");
    EXPECT_EQ(g2.rowCount(), 1);
    EXPECT_EQ(g2.fixedRows(), 0);
}

// A file that cannot be created is reported; g2 already holds the copy.
TEST_F(EntryWriterTest, unwritableTargetIsReported) {
    readExample();
    const std::string target = path("fehlt/reihen.kvrow");
    // The missing directory makes creation fail. The message quotes the path, and g2 already holds
    // its 46 rows when the write fails.
    EXPECT_EQ(test::errorOf([&] { writeRowsFile(target, g1, "48", "a", "b"); }),
              "Datei \"" + target + "\" kann nicht erstellt werden. Datei nicht gefunden");
    EXPECT_NE(test::errorOf([&] { writeTextExport(path("fehlt/x.txt"), g1, g2); }), "");
    EXPECT_EQ(g2.rowCount(), 46);
}

// The main window's reader takes the saved file back: every row, numbered 1 to 45.
TEST_F(EntryWriterTest, savedFileReadsBackInTheMainWindow) {
    readExample();
    removeLeadingZeros(g1);
    writeRowsFile(path("TG.kvrow"), g1, "48", "26.03.2024", "19.04.2024");
    CellGrid rows(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
    std::vector<NumberSet> tm1, tm2;
    // The lambda gives 6 per character of a text; it is passed to the reader as is.
    RowsTarget target{"",  "",  rows,
                      tm1, tm2, [](const std::string& s) { return 6 * static_cast<int>(s.size()); }};
    readRowsFile(path("TG.kvrow"), target);
    // The first header line becomes LAnteile, and the two dates become the LDauer text.
    EXPECT_EQ(target.LAnteile, "48");
    EXPECT_EQ(target.LDauer, "Mitspiel vom 26.03.2024 bis 19.04.2024");
    ASSERT_EQ(tm1.size(), 45u);
    // The label comes back without quotes. Row 22 holds "5" because the zeros were removed before
    // saving. tm1 and tm2 keep each row's main and Euro numbers in order.
    EXPECT_EQ(rows.cell(0, 1), "System 7/2");
    EXPECT_EQ(rows.cell(2, 22), "5");
    EXPECT_EQ(tm1[21], setOf({5, 6, 13, 37, 43}));
    EXPECT_EQ(tm2[44], setOf({6, 9}));
}

}  // namespace
}  // namespace kavorin
