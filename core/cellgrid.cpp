// The cells of a string grid. Each stored row is one heap block holding its texts one
// after another, each behind its length; a row's block is made only when one of its
// cells is written, so a large row count stays cheap, and a row whose texts are all
// empty holds no block.
#include "core/cellgrid.h"

#include <algorithm>
#include <cstring>

namespace kavorin {

namespace {

// Reads a length at p and moves p behind it.
std::size_t readLength(const char*& p) {
    // Seven bits come from each byte, lowest group first, until a byte without the high bit; 0xAC
    // 0x02 reads as 44 + (2 << 7) = 300.
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return n;
    }
}

// Counts the bytes writeLength will use: 1 for 0..127, 2 for 128..16383, so 300 takes 2.
std::size_t lengthBytes(std::size_t n) {
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// Writes the same form that readLength reads and returns the position behind the last byte; 300
// becomes 0xAC, 0x02.
char* writeLength(char* p, std::size_t n) {
    while (n >= 0x80) {
        *p++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *p++ = static_cast<char>(n);
    return p;
}

}  // namespace

// The fixed columns and rows are clamped to at least 0 first, then setRowCount applies its rule;
// for example (4, 1, 0, 1) ends with 0 fixed rows.
CellGrid::CellGrid(int colCount, int rowCount, int fixedCols, int fixedRows)
    : colCount_(std::max(colCount, 1)),
      rowCount_(1),
      fixedCols_(std::max(fixedCols, 0)),
      fixedRows_(std::max(fixedRows, 0)) {
    setRowCount(rowCount);
}

// A block does not store its own size, so it is found by walking colCount_ lengths and their
// texts; each copy is exactly that size.
CellGrid::CellGrid(const CellGrid& other)
    : colCount_(other.colCount_),
      rowCount_(other.rowCount_),
      fixedCols_(other.fixedCols_),
      fixedRows_(other.fixedRows_),
      rows_(other.rows_.size()),
      computedFirst_(other.computedFirst_),
      computedCount_(other.computedCount_),
      texts_(other.texts_) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const char* from = other.rows_[r].get();
        if (from == nullptr) continue;
        const char* end = from;
        for (int c = 0; c < colCount_; ++c) end += readLength(end);  // ends behind the last length's text
        const auto size = static_cast<std::size_t>(end - from);
        rows_[r] = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(rows_[r].get(), from, size);
    }
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
    // The full copy is built before anything is replaced, so a copy that throws leaves *this
    // unchanged.
    if (this != &other) *this = CellGrid(other);
    return *this;
}

void CellGrid::setRowCount(int n) {
    n = std::max(n, 1);
    if (n <= fixedRows_) fixedRows_ = n - 1;
    rowCount_ = n;
    // rows_ only grows, so lowering the row count keeps the stored cells for when it rises again.
    if (rows_.size() < static_cast<std::size_t>(n)) rows_.resize(static_cast<std::size_t>(n));
}

std::string CellGrid::cell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0) return {};
    // Computed rows are checked before stored ones, so cells stored in that range stay hidden
    // until the range ends.
    if (isComputed(row)) return texts_(col, row);
    if (static_cast<std::size_t>(row) >= rows_.size()) return {};
    const char* p = rows_[static_cast<std::size_t>(row)].get();
    if (p == nullptr) return {};
    // readLength moves p past the length, and adding the length then skips that column's text.
    for (int c = 0; c < col; ++c) p += readLength(p);
    const std::size_t n = readLength(p);
    return std::string(p, n);
}

// The views point into the row's block and stay valid only until that row is packed again.
void CellGrid::unpack(int row, std::vector<std::string_view>& cells) const {
    cells.assign(static_cast<std::size_t>(colCount_), std::string_view());
    if (static_cast<std::size_t>(row) >= rows_.size()) return;
    const char* p = rows_[static_cast<std::size_t>(row)].get();
    if (p == nullptr) return;
    for (auto& text : cells) {
        const std::size_t n = readLength(p);
        text = std::string_view(p, n);
        p += n;
    }
}

void CellGrid::pack(int row, const std::vector<std::string_view>& cells) {
    std::size_t size = 0;
    bool empty = true;
    for (const auto& text : cells) {
        size += lengthBytes(text.size()) + text.size();
        empty = empty && text.empty();
    }
    std::unique_ptr<char[]> block;
    // When every text is empty the row gets a null block, which also frees any block it had.
    if (!empty) {
        block = std::make_unique_for_overwrite<char[]>(size);
        char* p = block.get();
        for (const auto& text : cells) {
            p = writeLength(p, text.size());
            if (!text.empty()) std::memcpy(p, text.data(), text.size());
            p += text.size();
        }
    }
    const auto index = static_cast<std::size_t>(row);
    if (rows_.size() <= index) rows_.resize(index + 1);
    rows_[index] = std::move(block);  // after the copy: the views may point into the old block
}

void CellGrid::setCell(int col, int row, std::string text) {
    if (col < 0 || col >= colCount_ || row < 0) return;
    unpack(row, scratch_);
    scratch_[static_cast<std::size_t>(col)] = text;
    pack(row, scratch_);
}

void CellGrid::setRowFields(int row, const std::vector<std::string>& fields) {
    if (row < 0) return;
    // Storing an empty field as a blank makes the row hold a block, while columns beyond the
    // fields stay empty.
    static constexpr std::string_view kBlank = " ";
    scratch_.assign(static_cast<std::size_t>(colCount_), std::string_view());
    for (std::size_t c = 0; c < scratch_.size() && c < fields.size(); ++c)
        scratch_[c] = fields[c].empty() ? kBlank : std::string_view(fields[c]);
    pack(row, scratch_);
}

void CellGrid::setComputedRows(int first, int count, RowTexts texts) {
    // A count of 0 or less, or an empty function, clears the range so no row is computed.
    if (count <= 0 || !texts) {
        computedFirst_ = computedCount_ = 0;
        texts_ = nullptr;
        return;
    }
    computedFirst_ = first;
    computedCount_ = count;
    texts_ = std::move(texts);
}

}  // namespace kavorin
