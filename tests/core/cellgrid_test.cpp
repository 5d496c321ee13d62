// The string-grid rules: hidden rows keep their cells, the row count stays >= 1, and the
// fixed rows fall with the row count but never rise again.
#include "core/cellgrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavorin {
namespace {

using Fields = std::vector<std::string>;

// The rows grid of the main window: 9 columns, 2 fixed columns, a fixed header row.
class RowsGridTest : public testing::Test {
protected:
    // The arguments give the column count, row count, fixed columns and fixed rows, in that order;
    // each TEST_F starts from a fresh grid of five rows.
    CellGrid grid{9, 5, 2, 1};

    // Reads one row cell by cell through cell(), so a hidden or out-of-range row reads as empty
    // strings rather than failing.
    Fields row(int r) const {
        Fields out;
        for (int c = 0; c < grid.colCount(); ++c) out.push_back(grid.cell(c, r));
        return out;
    }
};

TEST_F(RowsGridTest, cellsBeyondRowCountAreKeptAndShownAgain) {
    grid.setCell(3, 8, "late");  // beyond the row count of 5
    // Writing beyond the row count stores the cell but does not raise the row count.
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(3, 8), "late");

    grid.setRowCount(10);
    grid.setCell(2, 9, "42");
    grid.setRowCount(3);  // hides rows 3..9 without emptying them
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, 9), "42");
    // storedRows counts the rows kept in storage, not the rows shown; rows 8 and 9 have been
    // written, so at least 10 are kept.
    EXPECT_GE(grid.storedRows(), 10);

    grid.setRowCount(10);
    EXPECT_EQ(grid.cell(3, 8), "late");
    EXPECT_EQ(grid.cell(2, 9), "42");
}

TEST_F(RowsGridTest, unwrittenAndOutOfRangeCellsReadEmpty) {
    EXPECT_EQ(grid.cell(0, 0), "");
    EXPECT_EQ(grid.cell(8, 100000), "");
    EXPECT_EQ(grid.cell(-1, 1), "");
    EXPECT_EQ(grid.cell(9, 1), "");
    EXPECT_EQ(grid.cell(0, -1), "");

    grid.setCell(9, 1, "x");  // columns outside the grid are ignored
    grid.setCell(-1, 1, "x");
    grid.setCell(0, -1, "x");
    // None of the three stray writes reached row 1: all nine of its cells still read empty.
    EXPECT_EQ(row(1), Fields(9, ""));
}

TEST_F(RowsGridTest, rowCountBelowOneBecomesOneAndDropsFixedRow) {
    // Zero and a negative count are both clamped to one row, and a single row cannot keep a fixed
    // header, so fixedRows drops to 0.
    for (int n : {0, -7}) {
        CellGrid g(9, 5, 2, 1);
        g.setRowCount(n);
        EXPECT_EQ(g.rowCount(), 1) << n;
        EXPECT_EQ(g.fixedRows(), 0) << n;
    }
}

TEST_F(RowsGridTest, fixedRowsFallWithRowCountAndNeverRiseAgain) {
    grid.setRowCount(2);  // above the one fixed row: unchanged
    EXPECT_EQ(grid.fixedRows(), 1);
    grid.setRowCount(1);  // a file with only its header lines
    EXPECT_EQ(grid.fixedRows(), 0);
    // Growing back to 46 rows leaves fixedRows at 0, while the two fixed columns are untouched.
    grid.setRowCount(46);
    EXPECT_EQ(grid.rowCount(), 46);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.fixedCols(), 2);
}

TEST(CellGrid, fixedRowsFallToRowCountMinusOne) {
    // Four fixed rows in a grid of ten: fixedRows is cut to at most rowCount - 1, so 5 rows keep
    // 4, 4 rows give 3 and 2 rows give 1.
    CellGrid g(3, 10, 0, 4);
    g.setRowCount(5);
    EXPECT_EQ(g.fixedRows(), 4);
    g.setRowCount(4);
    EXPECT_EQ(g.fixedRows(), 3);
    g.setRowCount(2);
    EXPECT_EQ(g.fixedRows(), 1);
}

TEST(CellGrid, constructionKeepsTheRowCountRules) {
    // A row count of 0 at construction is clamped as setRowCount clamps it: one row and no fixed
    // rows.
    CellGrid g(9, 0, 2, 1);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.fixedRows(), 0);
}

TEST_F(RowsGridTest, setRowFieldsStoresEmptyFieldsAsBlankAndEmptiesTheRest) {
    struct Case {
        Fields fields;
        Fields cells;
    };
    // Each case pairs the given fields with the nine cells expected: an empty field becomes one
    // blank, a tenth field is dropped and missing fields leave empty cells.
    const Case cases[] = {
        {{"normal", "1", "05", "06", "13", "37", "43", "5", "12"},
         {"normal", "1", "05", "06", "13", "37", "43", "5", "12"}},
        {{"", "2", "2", "4", "7", "18", "38", "11", "12"}, {" ", "2", "2", "4", "7", "18", "38", "11", "12"}},
        {{"System", "7/2", "1", "2", "4", "7", "18", "30", "11", "12"},  // tenth field dropped
         {"System", "7/2", "1", "2", "4", "7", "18", "30", "11"}},
        {{"", "1", "", "06"}, {" ", "1", " ", "06", "", "", "", "", ""}},  // fewer fields
        {{}, Fields(9, "")},
    };
    for (const auto& c : cases) {
        // Filling the row with "old" first shows that setRowFields empties every cell it gets no
        // field for.
        grid.setRowFields(2, Fields(9, "old"));
        grid.setRowFields(2, c.fields);
        EXPECT_EQ(row(2), c.cells);
    }
}

TEST_F(RowsGridTest, setRowFieldsBeyondRowCountIsKept) {
    // Row 7 lies beyond the five shown rows; it is stored and appears once the row count reaches
    // 8, with its unsupplied cells empty.
    grid.setRowFields(7, {"normal", "1"});
    EXPECT_EQ(grid.rowCount(), 5);
    grid.setRowCount(8);
    EXPECT_EQ(grid.cell(0, 7), "normal");
    EXPECT_EQ(grid.cell(1, 7), "1");
    EXPECT_EQ(grid.cell(2, 7), "");
}

TEST(CellGrid, manyRowsKeepEveryCell) {
    const int rows = 100000;
    CellGrid g(9, 1, 2, 1);
    // rows + 1 rows so that row index rows is inside the grid; row 0 stays the header.
    g.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        g.setRowFields(r, {"", std::to_string(r), "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, rows), std::to_string(rows));
    // The empty first field of every row reads back as a single blank.
    EXPECT_EQ(g.cell(0, rows / 2), " ");
    EXPECT_EQ(g.cell(8, rows), "7");
}

// Texts the grid must give back byte for byte, whatever their length or content.
const std::string kTexts[] = {
    "",
    " ",
    std::string(255, 'x'),
    std::string(256, 'y'),
    std::string(70000, 'z'),  // a length that takes three bytes to store
    "Größe € ½",
    "a,b,,c",
    "\"System 7/2\"",
    "say \"\"hi\"\"",
    std::string("nul\0inside", 10),
    "\t\r\n",
    "    12",
};

TEST(CellGridTexts, everyTextReadsBackExactlyInEveryColumn) {
    // Each column is first given a placeholder "n<col>"; after the text is written to column col,
    // columns up to col read the text and the later ones still read their placeholder.
    for (const auto& text : kTexts) {
        CellGrid g(9, 3, 2, 1);
        for (int col = 0; col < 9; ++col) g.setCell(col, 1, "n" + std::to_string(col));
        for (int col = 0; col < 9; ++col) {
            g.setCell(col, 1, text);
            for (int c = 0; c < 9; ++c)
                EXPECT_EQ(g.cell(c, 1), c <= col ? text : "n" + std::to_string(c))
                    << text.size() << " " << col;
        }
        // Row 2 was never written and reads empty.
        EXPECT_EQ(g.cell(0, 2), "");
    }
}

TEST(CellGridTexts, rowFieldsOfAnyTextAndOverwritesKeepTheNeighbours) {
    CellGrid g(5, 2, 0, 0);
    for (const auto& text : kTexts) {
        const Fields fields{text, "1", text, "", text};
        g.setRowFields(1, fields);
        // setRowFields turns an empty text into a blank, whereas setCell in the test above gives
        // "" back as "".
        const std::string stored = text.empty() ? " " : text;
        EXPECT_EQ(g.cell(0, 1), stored);
        EXPECT_EQ(g.cell(1, 1), "1");
        EXPECT_EQ(g.cell(2, 1), stored);
        EXPECT_EQ(g.cell(3, 1), " ");
        EXPECT_EQ(g.cell(4, 1), stored);
        g.setCell(2, 1, "short");  // shrinks or grows the row's storage
        EXPECT_EQ(g.cell(1, 1), "1");
        EXPECT_EQ(g.cell(2, 1), "short");
        EXPECT_EQ(g.cell(4, 1), stored);
    }
    // An empty field list empties every cell; it does not blank them.
    g.setRowFields(1, {});  // every cell empty again
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.cell(c, 1), "");
}

TEST(CellGridTexts, aCopyHoldsTheSameTextsAndChangesAlone) {
    CellGrid g(3, 3, 1, 1);
    g.setRowFields(1, {"", std::string(300, 'q'), "Müller"});
    g.setCell(2, 5, "far");
    // The copy is taken before the change, so it keeps the old texts, including the row 5 beyond
    // the row count.
    CellGrid copy(g);
    g.setCell(1, 1, "changed");
    EXPECT_EQ(copy.cell(0, 1), " ");
    EXPECT_EQ(copy.cell(1, 1), std::string(300, 'q'));
    EXPECT_EQ(copy.cell(2, 1), "Müller");
    EXPECT_EQ(copy.cell(2, 5), "far");
    EXPECT_EQ(copy.storedRows(), g.storedRows());
    // Copy assignment then takes over the changed text.
    copy = g;
    EXPECT_EQ(copy.cell(1, 1), "changed");
}

TEST(CellGrid, computedRowsReadTheirTextsAndLeaveTheStoredCells) {
    CellGrid g(3, 4, 1, 1);
    g.setCell(0, 0, "head");
    g.setCell(1, 2, "stored");
    // Rows 1 to 2 read their texts from the function, called with column and row, instead of from
    // storage; the header row and rows outside the range still read stored cells.
    g.setComputedRows(1, 2, [](int col, int row) { return std::to_string(col) + ":" + std::to_string(row); });
    EXPECT_EQ(g.cell(0, 0), "head");
    EXPECT_EQ(g.cell(1, 1), "1:1");
    EXPECT_EQ(g.cell(2, 2), "2:2");
    EXPECT_EQ(g.cell(3, 2), "");  // outside the columns
    EXPECT_EQ(g.cell(-1, 1), "");
    EXPECT_EQ(g.cell(1, 3), "");  // behind the range
    g.setCell(1, 1, "beneath");
    // A cell written inside the computed range is stored, but reading it gives the computed text.
    EXPECT_EQ(g.cell(1, 1), "1:1");

    // Passing an empty function ends the computed range; the stored cells, the one written beneath
    // included, read again.
    g.setComputedRows(0, 0, {});
    EXPECT_EQ(g.cell(1, 1), "beneath");
    EXPECT_EQ(g.cell(1, 2), "stored");
}

}  // namespace
}  // namespace kavorin
