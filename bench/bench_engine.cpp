// The evaluation engine over 100,000 ticket rows and 1,000 draws, and the reading of a
// rows file of 100,000 rows into the rows grid and the number sets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/format.h"
#include "evaluation/engine.h"
#include "evaluation/quotenpflege.h"
#include "evaluation/spielreihen.h"
#include "evaluation/ziehungen.h"

namespace {

using namespace kavorin;

constexpr std::size_t kRows = 100000;
constexpr std::size_t kDraws = 1000;

// k distinct numbers from 1..top, ascending.
std::vector<int> randomNumbers(std::mt19937& rng, int k, int top) {
    std::vector<int> pool(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<std::size_t>(k));
    std::sort(pool.begin(), pool.end());
    return pool;
}

NumberSet setOf(const std::vector<int>& v) {
    NumberSet s;
    for (int n : v) s.add(n);
    return s;
}

// Draws every Tuesday and Friday from 2 January 2024, quotas for the first half of
// them, random ticket rows.
const SharedData& evalData() {
    static const SharedData d = [] {
        SharedData s;
        std::mt19937 rng(20240607);
        double datum = quotenStartDate();
        for (std::size_t i = 0; i < kDraws; ++i) {
            TGewZahlen r{};
            r.datum = datum;
            const auto gz = randomNumbers(rng, 5, 50);
            const auto sz = randomNumbers(rng, 2, 12);
            for (int k = 0; k < 5; ++k) r.GZ[k] = static_cast<std::uint8_t>(gz[static_cast<std::size_t>(k)]);
            for (int k = 0; k < 2; ++k) r.SZ[k] = static_cast<std::uint8_t>(sz[static_cast<std::size_t>(k)]);
            s.EJZ.push_back(r);
            if (i < kDraws / 2) s.EJQ.push_back(standardQuoten(datum));
            datum += NeuVer(datum);
        }
        GZMengenBilden(s);
        for (std::size_t j = 0; j < kRows; ++j) {
            s.TM1.push_back(setOf(randomNumbers(rng, 5, 50)));
            s.TM2.push_back(setOf(randomNumbers(rng, 2, 12)));
        }
        return s;
    }();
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
    void showResults(const std::vector<ResultLine>& l) override { lines = l.size(); }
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

// Writing 100,000 result lines into the result grid's cells (formatting included).
void BM_FillResultGrid(benchmark::State& state) {
    constexpr int kLines = 100000;
    const SharedData& d = evalData();
    std::vector<ResultLine> lines;
    for (int k = 0; k < kLines; ++k) lines.push_back({k % 1000, k, 1 + k % 12, 150714.46, 4709.83L});
    const FormatSettings fs = FormatSettings::german();
    CellGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
    for (auto _ : state) benchmark::DoNotOptimize(fillResultGrid(g2, lines, d.EJZ, fs));
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillResultGrid)->Unit(benchmark::kMillisecond);

// A rows file of 100,000 rows in groups of 10, as the entry window writes it.
std::string rowsFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() /
                         ("kv_bench_rows_" + std::to_string(::getpid()) + ".kvrow"))
                            .string();
        std::mt19937 rng(7);
        std::ofstream out(p, std::ios::binary);
        out << "48\r\n26.03.2024\r\n19.04.2024\r\n";
        for (std::size_t j = 0; j < kRows; ++j) {
            out << (j % 10 == 0 ? "\"System 7/2\"" : "") << ',' << (j % 10 + 1);
            for (int n : randomNumbers(rng, 5, 50)) out << ',' << (n < 10 ? "0" : "") << n;
            for (int n : randomNumbers(rng, 2, 12)) out << ',' << n;
            out << "\r\n";
        }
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
