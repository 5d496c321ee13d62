// System bets expanded into the entry grid: a 155,040-row bet (System 20/5) read from a
// listing and saved as a rows file, and a 1,023,264-row bet (System 20/12) expanded,
// with the heap bytes the grid holds per row.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/cellgrid.h"
#include "entry/rowswriter.h"
#include "entry/systemreihen.h"
#include "entry/tippliste.h"

namespace {

using kavorin::CellGrid;

std::string numbersLine(const char* label, int count) {
    std::string line = std::string(label) + "\t";
    for (int v = 1; v <= count; ++v) line += (v > 1 ? ", " : "") + std::to_string(v);
    return line;
}

std::vector<std::string> systemListing(int mains, int euros) {
    return {"System " + std::to_string(mains) + "/" + std::to_string(euros), numbersLine("Zahlen:", mains),
            numbersLine("Eurozahlen:", euros)};
}

CellGrid entryGrid() { return CellGrid(kavorin::EingabeCols, 5, 2, 1); }

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Reading "System 20/5" and saving the rows file: 155,040 rows.
void BM_System20_5_ReadAndSave(benchmark::State& state) {
    const std::string file = "/tmp/kavorin-bench-" + std::to_string(::getpid()) + ".kvrow";
    for (auto _ : state) {
        CellGrid g1 = entryGrid();
        std::vector<std::string> lines = systemListing(20, 5);
        kavorin::TippListeState tipps;
        kavorin::tippsAuslesen(0, lines, g1, tipps);
        kavorin::writeRowsFile(file, g1, "48", "26.03.2024", "19.04.2024");
        benchmark::DoNotOptimize(g1.cell(8, 155040));
    }
    std::remove(file.c_str());
    state.SetItemsProcessed(state.iterations() * 155040);
}
BENCHMARK(BM_System20_5_ReadAndSave)->Unit(benchmark::kMillisecond);

// "System 20/12": 1,023,264 rows expanded into a fresh grid.
void BM_System20_12_Expand(benchmark::State& state) {
    kavorin::SystemBet bet;
    bet.sz1 = 20;
    bet.sz2 = 12;
    for (int v = 1; v <= 20; ++v) bet.sz1arr.push_back(v);
    for (int v = 1; v <= 12; ++v) bet.sz2arr.push_back(v);
    double bytesPerRow = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        CellGrid g1 = entryGrid();
        const int next = kavorin::Systemreihen(g1, 1, bet);
        bytesPerRow = static_cast<double>(heapInUse() - before) / (next - 1);
        benchmark::DoNotOptimize(g1.cell(8, next - 1));
    }
    state.counters["bytes_per_row"] = bytesPerRow;
    state.SetItemsProcessed(state.iterations() * 1023264);
}
BENCHMARK(BM_System20_12_Expand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
