#pragma once
// The cells of a string grid, with the rules the program's grids keep: cells beyond
// the row count are stored and show again once the row count covers them; a row count
// below 1 becomes 1; a row count not above the fixed rows lowers the fixed rows to the
// row count minus one, and nothing raises them again.
#include <string>
#include <vector>

namespace kavorin {

class CellGrid {
public:
    CellGrid(int colCount, int rowCount, int fixedCols, int fixedRows);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }

    void setRowCount(int n);

    // Any row >= 0 may be read or written, also beyond the row count; reading a cell
    // never written gives "". Columns outside 0..colCount-1 are ignored / read "".
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, std::string text);

    // Empties the row's cells, then stores the fields in columns 0, 1, ...; an empty
    // field is stored as one blank; fields beyond the column count are dropped.
    void setRowFields(int row, const std::vector<std::string>& fields);

    // Number of rows that hold storage (at least rowCount()).
    int storedRows() const { return static_cast<int>(cells_.size()); }

private:
    void ensureRow(int row);

    int colCount_;
    int rowCount_;
    int fixedCols_;
    int fixedRows_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
};

}  // namespace kavorin
