// The cells of a string grid. Rows are stored as a vector of rows; a row's cells are
// allocated only when one of them is written, so a large row count stays cheap.
#include "core/cellgrid.h"

#include <algorithm>

namespace kavorin {

namespace {
const std::string kEmpty;
}

CellGrid::CellGrid(int colCount, int rowCount, int fixedCols, int fixedRows)
    : colCount_(std::max(colCount, 1)),
      rowCount_(1),
      fixedCols_(std::max(fixedCols, 0)),
      fixedRows_(std::max(fixedRows, 0)) {
    setRowCount(rowCount);
}

void CellGrid::setRowCount(int n) {
    n = std::max(n, 1);
    if (n <= fixedRows_) fixedRows_ = n - 1;
    rowCount_ = n;
    if (cells_.size() < static_cast<std::size_t>(n)) cells_.resize(static_cast<std::size_t>(n));
}

const std::string& CellGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || static_cast<std::size_t>(row) >= cells_.size()) return kEmpty;
    const auto& r = cells_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= r.size()) return kEmpty;
    return r[static_cast<std::size_t>(col)];
}

void CellGrid::setCell(int col, int row, std::string text) {
    if (col < 0 || col >= colCount_ || row < 0) return;
    ensureRow(row);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
}

void CellGrid::setRowFields(int row, const std::vector<std::string>& fields) {
    if (row < 0) return;
    ensureRow(row);
    auto& r = cells_[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < r.size(); ++c) {
        if (c >= fields.size())
            r[c].clear();
        else if (fields[c].empty())
            r[c].assign(1, ' ');
        else
            r[c] = fields[c];
    }
}

void CellGrid::ensureRow(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (cells_.size() <= index) cells_.resize(index + 1);
    auto& r = cells_[index];
    if (r.size() < static_cast<std::size_t>(colCount_)) r.resize(static_cast<std::size_t>(colCount_));
}

}  // namespace kavorin
