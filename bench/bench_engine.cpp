// The evaluation engine over 100,000 ticket rows and 1,000 draws, and the reading of a
// rows file of 100,000 rows into the rows grid and the number sets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "core/format.h"
#include "evaluation/engine.h"
#include "evaluation/spielreihen.h"

namespace {

using namespace kavorin;

constexpr std::size_t kRows = 100000;
constexpr std::size_t kDraws = 1000;

// Draws every Tuesday and Friday from 2 January 2024, quotas for the first half of
// them, random ticket rows.
const SharedData& evalData() {
    static const SharedData d = bench::randomData(kDraws, kDraws / 2, kRows, 20240607);
    return d;
}

void BM_Vergleichen(benchmark::State& state) {
    const SharedData& d = evalData();
    std::size_t lines = 0;
    for (auto _ : state) {
        const Comparison c = vergleichen(d, 0, static_cast<int>(kDraws) - 1, 1.0 / 48);
        lines = c.lines.size();
        benchmark::DoNotOptimize(c.gewinnsumme);
    }
    state.counters["comparisons/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRows * kDraws, benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Vergleichen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole evaluation as the window runs it, with a sink that only keeps the lines.
class KeepSink : public EvalSink {
public:
    void showError(const std::string&) override {}
    void selectDraw(int) override {}
    void setLabel6(const std::string&) override {}
    void setShareHeader(const std::string&) override {}
    void showResults(ResultLines l) override { lines = l.size(); }
    void setTotals(const std::string&, const std::string&) override {}
    std::size_t lines = 0;
};

int measure(const std::string& s) { return 7 * static_cast<int>(s.size()); }

void BM_BAuswerten(benchmark::State& state) {
    const SharedData& d = evalData();
    const FormatSettings fs = FormatSettings::german();
    KeepSink sink;
    for (auto _ : state) {
        BAuswerten(EvalInput{d, 0, static_cast<int>(kDraws) - 1, "1", 3, "1,5", "48", fs, measure}, sink);
    }
    state.counters["comparisons/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRows * kDraws, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BAuswerten)->Unit(benchmark::kMillisecond)->UseRealTime();

// Making the texts of 100,000 result lines in the result grid, as showing or reading
// them does (the grid makes a cell's text when it is read).
void BM_ResultCellTexts(benchmark::State& state) {
    constexpr int kLines = 100000;
    ResultLines lines(0, 1.0 / 32);
    for (std::size_t i = 0; i < kDraws; ++i) {
        std::array<double, 12> quotas{};
        quotas.fill(150714.46);
        lines.addDraw(evalData().EJZ[i].datum, quotas);
    }
    for (int k = 0; k < kLines; ++k) lines.add(k % static_cast<int>(kDraws), k, 1 + k % 12);
    CellGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
    fillResultGrid(g2, std::move(lines), FormatSettings::german());
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int row = 1; row <= kLines; ++row)
            for (int col = 0; col < G2Cols; ++col) bytes += g2.cell(col, row).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResultCellTexts)->Unit(benchmark::kMillisecond);

// A rows file of 100,000 rows in groups of 10, as the entry window writes it.
std::string rowsFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() /
                         ("kv_bench_rows_" + std::to_string(::getpid()) + ".kvrow"))
                            .string();
        bench::writeRowsFile(p, kRows, 7);
        return p;
    }();
    return path;
}

void BM_ReadRowsFile(benchmark::State& state) {
    const std::string fn = rowsFile();
    for (auto _ : state) {
        CellGrid g1(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
        std::vector<NumberSet> tm1, tm2;
        RowsTarget target{"", "", g1, tm1, tm2, measure};
        readRowsFile(fn, target);
        benchmark::DoNotOptimize(tm1.data());
    }
    state.counters["rows"] = static_cast<double>(kRows);
}
BENCHMARK(BM_ReadRowsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                            ("kv_bench_rows_" + std::to_string(::getpid()) + ".kvrow"));
    return 0;
}
