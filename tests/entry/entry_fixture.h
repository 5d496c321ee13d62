#pragma once
// The entry grid as the window creates it (header row, four empty rows) and short
// ways to read its rows and to catch an error's text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cellgrid.h"
#include "core/errors.h"

namespace kavorin::test {

inline CellGrid freshEntryGrid() {
    CellGrid g1(9, 5, 2, 1);
    const char* const header[9] = {"Art", "Reihe", "Z1", "Z2", "Z3", "Z4", "Z5", "S1", "S2"};
    for (int c = 0; c < 9; ++c) g1.setCell(c, 0, header[c]);
    return g1;
}

// Columns from..to of a row joined with "|", as "System 7/2|1|2|4|7|18|30|11|12".
inline std::string rowText(const CellGrid& grid, int row, int from = 0, int to = 8) {
    std::string out;
    for (int c = from; c <= to; ++c) out += (c > from ? "|" : "") + grid.cell(c, row);
    return out;
}

// Every stored cell of rows 0..rows-1, to compare a grid before and after.
inline std::vector<std::string> snapshot(const CellGrid& grid, int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) out.push_back(rowText(grid, r));
    return out;
}

// The message of the KavorinError fn throws; empty when it throws none.
inline std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const KavorinError& e) {
        return e.what();
    }
    return {};
}

}  // namespace kavorin::test
