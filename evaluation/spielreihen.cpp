#include "evaluation/spielreihen.h"

#include <filesystem>

#include "core/commatext.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/textfile.h"

namespace kavorin {

const char* const G1Header[G1Cols] = {"Spielart", "Reihe", "Z1", "Z2", "Z3", "Z4", "Z5", "E1", "E2"};

void writeRowsGridHeader(CellGrid& grid) {
    for (int c = 0; c < G1Cols; ++c) grid.setCell(c, 0, G1Header[c]);
}

namespace {

// fn with the working folder in front when it is relative; unchanged when that fails.
std::string fullPath(const std::string& fn) {
    std::error_code ec;
    const std::filesystem::path full =
        fn.empty() ? std::filesystem::path() : std::filesystem::absolute(fn, ec);
    return ec || full.empty() ? fn : full.string();
}

// The fields of a row line that the grid keeps: its first G1Cols. The grid drops every
// field beyond them, so they are skipped unread rather than stored first; a line of
// endless commas then costs no more than its nine fields.
std::vector<std::string> rowFields(std::string_view line) { return commaTextRead(line, G1Cols); }

// The next of the file's lines, index `index` of `count`, checked as a string list
// checks a line index.
std::string nextLine(LineReader& lines, std::size_t index, std::size_t count) {
    std::string_view line;
    if (index >= count || !lines.next(line)) {
        throw ListIndexError(static_cast<int>(index), static_cast<int>(count));
    }
    return std::string(line);
}

// Converts the number cells of grid row j into its sets: columns 2 to 6 the main
// numbers, 7 and 8 the Euro numbers; the first cell that is no integer ends it.
void addRowNumbers(const CellGrid& g1, int j, NumberSet& main, NumberSet& euro) {
    for (int col = 2; col <= 6; ++col) main.add(strToInt(g1.cell(col, j)));
    for (int col = 7; col <= 8; ++col) euro.add(strToInt(g1.cell(col, j)));
}

// Converts the number cells of every data row into the sets; the first cell that is
// no integer ends it, with the sets filled up to that cell.
void fillNumberSets(RowsTarget& t, int dataRows) {
    for (int j = 1; j <= dataRows; ++j)
        addRowNumbers(t.g1, j, t.TM1[static_cast<std::size_t>(j - 1)],
                      t.TM2[static_cast<std::size_t>(j - 1)]);
}

}  // namespace

void readRowsFile(const std::string& fn, RowsTarget& t) {
    // Opened by its full path, so that a failure names the whole path. The lines are
    // taken one at a time from the decoded text, so a big file is not held twice.
    const std::string text = decodeText(readFileBytes(fullPath(fn)));
    const std::size_t count = LineReader::count(text);
    LineReader lines(text);
    t.LAnteile = nextLine(lines, 0, count);
    const std::string von = nextLine(lines, 1, count);
    const std::string bis = nextLine(lines, 2, count);
    t.LDauer = "Mitspiel vom " + von + " bis " + bis;

    t.g1.setRowCount(static_cast<int>(count) - 2);
    std::string_view line;
    for (int row = 1; lines.next(line); ++row) t.g1.setRowFields(row, rowFields(line));
    const int dataRows = t.g1.rowCount() - 1;
    for (int i = 1; i <= dataRows; ++i) t.g1.setCell(1, i, Zellepos(i, G1RowNumberWidth, t.measure));

    t.TM1.assign(static_cast<std::size_t>(dataRows), NumberSet{});
    t.TM2.assign(static_cast<std::size_t>(dataRows), NumberSet{});
    fillNumberSets(t, dataRows);
}

bool isReadableRowLine(std::string_view line) {
    // One grid row of g1's shape, filled as step 6 fills it and converted as step 9.
    CellGrid row(G1Cols, 2, G1FixedCols, G1FixedRows);
    row.setRowFields(1, rowFields(line));
    NumberSet main;
    NumberSet euro;
    try {
        addRowNumbers(row, 1, main, euro);
    } catch (const ConvertError&) {
        return false;
    }
    return true;
}

}  // namespace kavorin
