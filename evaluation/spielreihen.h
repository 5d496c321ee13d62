#pragma once
// The rows file ("TG-Tippreihen-Datei", *.kvrow) and the rows grid g1: three header
// lines (total shares, first and last date of participation), then one comma-text
// line of 9 fields per ticket row.
#include <string>
#include <string_view>
#include <vector>

#include "core/cellgrid.h"
#include "core/celltext.h"
#include "core/numberset.h"

namespace kavorin {

// Shape of the rows grid g1: 9 columns (2 fixed), header row 0 fixed, 5 rows at start.
inline constexpr int G1Cols = 9;
inline constexpr int G1FixedCols = 2;
inline constexpr int G1FixedRows = 1;
inline constexpr int G1StartRows = 5;
// Column widths: column 0 80, column 1 44, columns 2..8 the grid's default 26; rows 18.
inline constexpr int G1Col0Width = 80;
inline constexpr int G1Col1Width = 44;
inline constexpr int G1DefaultColWidth = 26;
inline constexpr int G1RowHeight = 18;
// Width in which the row numbers of column 1 are centred (Zellepos).
inline constexpr int G1RowNumberWidth = 40;
// Header texts of row 0, columns 0..8: "Spielart", "Reihe", "Z1".."Z5", "E1", "E2".
extern const char* const G1Header[G1Cols];

// Writes the header texts into row 0 of the grid (the text part of Grid1Beschreiben).
void writeRowsGridHeader(CellGrid& grid);

// What the reader fills. The window initialises the two label texts with what its
// labels show, calls readRowsFile, and afterwards shows LAnteile, LDauer and the grid
// whether the reading succeeded or not (a failure part-way has already changed them).
struct RowsTarget {
    std::string LAnteile;         // in: current text; out: line 1 (from step 3 on)
    std::string LDauer;           // in: current text; out: "Mitspiel vom " + line 2 + " bis " + line 3
    CellGrid& g1;                 // the rows grid's cells
    std::vector<NumberSet>& TM1;  // main numbers per ticket row (index = grid row - 1)
    std::vector<NumberSet>& TM2;  // Euro numbers per ticket row
    TextMeasure measure;          // width of a text in g1's font (for Zellepos)
};

// Reads the rows file fn into the target (steps 2 to 9 of Einlesen; the caller has
// already stored fn under [MitStart] Spielreihen):
//  2. the whole file as lines (decodeText: BOM, Windows-1252; lines split at CR LF / LF / CR);
//  3. LAnteile := line 1;  4. LDauer := "Mitspiel vom " + line 2 + " bis " + line 3;
//  5. row count of g1 := number of lines - 2 (CellGrid rules: at least 1, fixed rows
//     lowered when the count is not above them);
//  6. line k (k >= 4) into grid row k - 3 by the comma-text rules (setRowFields); the
//     fields beyond the grid's 9 columns are skipped, never stored;
//  7. column 1 of rows 1..rowCount-1 := Zellepos(i, 40, measure);
//  8. TM1, TM2 := rowCount - 1 empty sets;
//  9. for each data row j: columns 2..6 converted (strToInt) into TM1[j-1], columns 7
//     and 8 into TM2[j-1], a value outside 0..255 left out.
// Failures, each thrown at once with everything before it left done:
//  - the file cannot be opened: FileError "Datei %s kann nicht geöffnet werden. %s"
//    with the full path (a relative fn is taken from the working folder); nothing
//    changed;
//  - empty file: ListIndexError(0, 0); nothing changed;
//  - one line: ListIndexError(1, 1) after LAnteile was set;
//  - two lines: ListIndexError(2, 2) after LAnteile was set;
//  - a number cell that is not an integer (empty, a lone blank, trailing characters,
//    out of range): ConvertError "'%s' ist kein gültiger Integerwert" with the cell
//    text, after steps 3 to 8 are done and the sets filled up to the faulty cell.
void readRowsFile(const std::string& fn, RowsTarget& target);

// Whether readRowsFile takes the line as a ticket row (line 4 or later) without an
// error: its fields stored in a row of g1 by the comma-text rules (step 6) and every
// number cell converted as step 9 converts it. For a check of a file line by line,
// without holding it whole.
bool isReadableRowLine(std::string_view line);

}  // namespace kavorin
