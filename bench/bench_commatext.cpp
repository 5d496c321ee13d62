// Reading 100,000 ticket-row lines into a 9-column grid, and writing them back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cellgrid.h"
#include "core/commatext.h"

namespace {

constexpr int kRows = 100000;

std::vector<std::string> rowLines() {
    std::vector<std::string> lines;
    lines.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        // Every 21st line (4,762 of the 100,000) starts with a quoted label containing a slash;
        // the others start with an empty first field.
        lines.push_back(r % 21 == 0 ? "\"System 7/2\",1,2,4,7,18,30,11,12" : ",2,05,06,13,37,43,5,12");
    }
    return lines;
}

void BM_ReadRowsIntoGrid(benchmark::State& state) {
    const std::vector<std::string> lines = rowLines();
    for (auto _ : state) {
        kavorin::CellGrid grid(9, 5, 2, 1);
        // One row more than the lines: row 0 is left for the grid's single fixed row, so line r
        // goes into row r + 1.
        grid.setRowCount(kRows + 1);
        for (int r = 0; r < kRows; ++r) grid.setRowFields(r + 1, kavorin::commaTextRead(lines[r]));
        // Reading the last column of the last row keeps the filled grid in use.
        benchmark::DoNotOptimize(grid.cell(8, kRows));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadRowsIntoGrid)->Unit(benchmark::kMillisecond);

void BM_WriteRows(benchmark::State& state) {
    const std::vector<std::string> lines = rowLines();
    std::vector<std::vector<std::string>> rows;
    rows.reserve(kRows);
    // The lines are parsed once, before timing, so the loop measures only the writing.
    for (const auto& line : lines) rows.push_back(kavorin::commaTextRead(line));
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& fields : rows) bytes += kavorin::commaTextWrite(fields).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WriteRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
