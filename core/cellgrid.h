#pragma once
// The cells of a string grid, with the rules the program's grids keep: cells beyond
// the row count are stored and show again once the row count covers them; a row count
// below 1 becomes 1; a row count not above the fixed rows lowers the fixed rows to the
// row count minus one, and nothing raises them again.
//
// A row's texts are stored together in one block (each text's length, then its bytes),
// so that a grid of a million short rows stays small. Rows may also be computed: a
// range of rows whose texts a function makes when a cell is read, for long lists that
// are kept elsewhere as records.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin {

class CellGrid {
public:
    CellGrid(int colCount, int rowCount, int fixedCols, int fixedRows);
    CellGrid(const CellGrid& other);
    CellGrid& operator=(const CellGrid& other);
    CellGrid(CellGrid&&) noexcept = default;
    CellGrid& operator=(CellGrid&&) noexcept = default;
    ~CellGrid() = default;

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }

    void setRowCount(int n);

    // Any row >= 0 may be read or written, also beyond the row count; reading a cell
    // never written gives "". Columns outside 0..colCount-1 are ignored / read "".
    // A computed row reads what its function makes.
    std::string cell(int col, int row) const;
    void setCell(int col, int row, std::string text);

    // Empties the row's cells, then stores the fields in columns 0, 1, ...; an empty
    // field is stored as one blank; fields beyond the column count are dropped.
    void setRowFields(int row, const std::vector<std::string>& fields);

    // Number of rows that hold storage (at least rowCount()).
    int storedRows() const { return static_cast<int>(rows_.size()); }

    // Rows first .. first + count - 1 become computed: cell(col, row) there gives
    // texts(col, row) for the grid's columns. Writing such a row stores its cells as
    // usual; they show again once the rows are no longer computed. A new call replaces
    // the range; a count of 0 (or no function) ends it.
    using RowTexts = std::function<std::string(int col, int row)>;
    void setComputedRows(int first, int count, RowTexts texts);

private:
    bool isComputed(int row) const {
        return texts_ && row >= computedFirst_ && row - computedFirst_ < computedCount_;
    }
    // The row's texts, one per column (views into the row's block).
    void unpack(int row, std::vector<std::string_view>& cells) const;
    // Stores the texts as the row's block (none when every text is empty).
    void pack(int row, const std::vector<std::string_view>& cells);

    int colCount_;
    int rowCount_;
    int fixedCols_;
    int fixedRows_;
    // One block per stored row: for each column a length (7 bits a byte, high bit set
    // on every byte but the last) followed by the text's bytes; null when all are empty.
    std::vector<std::unique_ptr<char[]>> rows_;
    std::vector<std::string_view> scratch_;  // a row's texts while one of them is replaced
    int computedFirst_ = 0;
    int computedCount_ = 0;
    RowTexts texts_;
};

}  // namespace kavorin
