#pragma once
// What the entry window writes from its grids: the rows file, the plain-text export,
// and the removal of leading zeros from the main numbers ("0X -> X").
#include <string>
#include <vector>

#include "core/cellgrid.h"

namespace kavorin {

// The lines of a rows file: the three header texts unchanged, then the comma text of
// columns 0 to 8 of every data row (1 to row count - 1) whose "Z1" (column 2) is not
// empty. Nothing else is tested.
std::vector<std::string> rowsFileLines(const CellGrid& g1, const std::string& eAnteile,
                                       const std::string& eVon, const std::string& ebis);

// Writes rowsFileLines to path (Windows-1252, CR LF after every line, through a
// temporary file): a file that cannot be created gives "Datei "%s" kann nicht erstellt
// werden. %s" and an existing file stays whole.
void writeRowsFile(const std::string& path, const CellGrid& g1, const std::string& eAnteile,
                   const std::string& eVon, const std::string& ebis);

// The staging grid g2 of the text export: 7 columns, one fixed header row.
inline constexpr int StagingCols = 7;

// g2's row count := g1's (grid rules: a count of 1 leaves g2 without a fixed row); then
// columns 2 to 8 of g1 into columns 0 to 6 of g2 for the rows 0 to row count - 1.
void copyToStaging(const CellGrid& g1, CellGrid& g2);

// The comma text of the 7 cells of every data row of g2, with no filter.
std::vector<std::string> textExportLines(const CellGrid& g2);

// "Als Text speichern" after the dialog: copyToStaging, then the lines written like the
// rows file. g2 holds the copy also when the file cannot be written.
void writeTextExport(const std::string& path, const CellGrid& g1, CellGrid& g2);

// "0X -> X": in the columns 2 to 6, for each digit d from 1 to 9 in turn, every "0d" in
// the cells of the rows 0 to row count - 1 becomes d. Euro columns, labels and row
// numbers are not touched.
void removeLeadingZeros(CellGrid& g1);

}  // namespace kavorin
