// Big rows files and big results: resident memory per row of a rows file read into the
// rows grid and the number sets (10^5 and 10^6 rows), the time to read 10^6 rows, and
// an evaluation of 10^6 rows over 217 draws until the result grid has drawn itself.
// Memory is measured in a child process of its own, so that what earlier benchmarks
// freed does not hide what the read takes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "bench_data.h"
#include "core/format.h"
#include "evaluation/engine.h"
#include "evaluation/spielreihen.h"
#include "ui/grid.h"

namespace {

using namespace kavorin;

constexpr std::size_t kEvalRows = 1000000;
constexpr std::size_t kDraws = 217;

int measure(const std::string& s) { return 7 * static_cast<int>(s.size()); }

double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Runs work in a forked child and returns the doubles it reports.
template <std::size_t N>
std::array<double, N> inChild(const std::function<std::array<double, N>()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::array<double, N> out = work();
        if (::write(fds[1], out.data(), sizeof out) != static_cast<ssize_t>(sizeof out)) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::array<double, N> out{};
    if (::read(fds[0], out.data(), sizeof out) != static_cast<ssize_t>(sizeof out)) std::abort();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

std::string rowsPath(std::size_t rows) {
    return (std::filesystem::temp_directory_path() /
            ("kv_bench_big_" + std::to_string(::getpid()) + "_" + std::to_string(rows) + ".kvrow"))
        .string();
}

std::string rowsFile(std::size_t rows) {
    const std::string path = rowsPath(rows);
    if (!std::filesystem::exists(path)) bench::writeRowsFile(path, rows, 7);
    return path;
}

// Resident bytes per row added by reading a rows file (grid and number sets kept), and
// the same after the allocator has given back what it keeps free.
void BM_RowsFileMemory(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::string fn = rowsFile(rows);
    std::array<double, 2> r{};
    for (auto _ : state) {
        r = inChild<2>([&] {
            const double before = residentBytes();
            CellGrid g1(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
            std::vector<NumberSet> tm1, tm2;
            RowsTarget target{"", "", g1, tm1, tm2, measure};
            readRowsFile(fn, target);
            const double after = residentBytes();
            ::malloc_trim(0);
            const double trimmed = residentBytes();
            benchmark::DoNotOptimize(g1.cell(8, static_cast<int>(rows)));
            return std::array<double, 2>{(after - before) / static_cast<double>(rows),
                                         (trimmed - before) / static_cast<double>(rows)};
        });
    }
    state.counters["bytes/row"] = r[0];
    state.counters["bytes/row_trimmed"] = r[1];
}
BENCHMARK(BM_RowsFileMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory taken by reading a rows file whose second row line runs on in commas
// (state.range(0) MiB of them), as a multiple of the file's size; the fields past the
// grid's nine columns are never stored.
void BM_RowsFileEndlessLineMemory(benchmark::State& state) {
    const std::string fn = rowsPath(0) + ".commas";
    {
        std::ofstream out(fn, std::ios::binary);
        out << "48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,05,06,13,37,43,5,12\r\n,2,1,2,3,4,5,6,7";
        const std::string commas(1024 * 1024, ',');
        for (int64_t i = 0; i < state.range(0); ++i) out << commas;
        out << "\r\n";
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size(fn));
    std::array<double, 1> r{};
    for (auto _ : state) {
        r = inChild<1>([&] {
            ::malloc_trim(0);
            const double before = residentBytes();
            double peak = before;
            {
                CellGrid g1(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
                std::vector<NumberSet> tm1, tm2;
                RowsTarget target{"", "", g1, tm1, tm2, measure};
                readRowsFile(fn, target);
                benchmark::DoNotOptimize(g1.cell(8, 2));
            }
            // The peak of the whole read: the highest resident size the process reached.
            if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, f))
                    if (std::sscanf(line, "VmHWM: %lf", &peak) == 1) peak *= 1024;
                std::fclose(f);
            }
            return std::array<double, 1>{(peak - before) / fileBytes};
        });
    }
    std::filesystem::remove(fn);
    state.counters["peak/file_size"] = r[0];
}
BENCHMARK(BM_RowsFileEndlessLineMemory)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadRowsFile1M(benchmark::State& state) {
    const std::string fn = rowsFile(1000000);
    for (auto _ : state) {
        CellGrid g1(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
        std::vector<NumberSet> tm1, tm2;
        RowsTarget target{"", "", g1, tm1, tm2, measure};
        readRowsFile(fn, target);
        benchmark::DoNotOptimize(tm1.data());
    }
    state.counters["rows"] = 1e6;
}
BENCHMARK(BM_ReadRowsFile1M)->Unit(benchmark::kMillisecond)->UseRealTime();

const SharedData& evalData() {
    static const SharedData d = bench::randomData(kDraws, kDraws, kEvalRows, 20240607);
    return d;
}

EvalInput evalInput(const SharedData& d, const FormatSettings& fs) {
    return EvalInput{d, 0, static_cast<int>(kDraws) - 1, "1", 3, "1,5", "48", fs, measure};
}

// What the main window does with the evaluation's output, on a grid of its own.
class GridSink : public EvalSink {
public:
    GridSink(CellGrid& g2, const FormatSettings& fs) : g2_(g2), fs_(fs) {}
    void showError(const std::string&) override {}
    void selectDraw(int) override {}
    void setLabel6(const std::string&) override {}
    void setShareHeader(const std::string& text) override { g2_.setCell(4, 0, text); }
    void showResults(ResultLines lines) override {
        written = fillResultGrid(g2_, std::move(lines), fs_);
        if (after) after(written);
    }
    void setTotals(const std::string&, const std::string&) override {}
    int written = 0;
    std::function<void(int)> after;

private:
    CellGrid& g2_;
    const FormatSettings& fs_;
};

// Resident megabytes added by an evaluation of 10^6 rows over 217 draws whose result
// lines stay in the result grid's cells.
void BM_EvaluationMemory(benchmark::State& state) {
    const SharedData& d = evalData();
    const FormatSettings fs = FormatSettings::german();
    std::array<double, 2> r{};
    for (auto _ : state) {
        r = inChild<2>([&] {
            const double before = residentBytes();
            CellGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
            GridSink sink(g2, fs);
            BAuswerten(evalInput(d, fs), sink);
            return std::array<double, 2>{(residentBytes() - before) / 1e6, static_cast<double>(sink.written)};
        });
    }
    state.counters["MB"] = r[0];
    state.counters["lines"] = r[1];
}
BENCHMARK(BM_EvaluationMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The evaluation as the window runs it, until the result grid (a KGrid of the main
// window's shape) has painted its first screen.
void BM_EvaluationUntilShown(benchmark::State& state) {
    const SharedData& d = evalData();
    const FormatSettings fs = FormatSettings::german();
    int lines = 0;
    for (auto _ : state) {
        ui::KGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
        g2.resize(320, 260);
        g2.setDefaultRowHeight(G2RowHeight);
        for (int col = 0; col < G2Cols; ++col) g2.setColWidth(col, G2ColWidths[col]);
        writeResultGridHeader(g2.cells(), measure);
        g2.refresh();
        QImage image(g2.size(), QImage::Format_ARGB32);
        GridSink sink(g2.cells(), fs);
        sink.after = [&g2](int written) {
            g2.refresh();
            g2.setRowHidden(1, written == 0);
        };
        BAuswerten(evalInput(d, fs), sink);
        g2.render(&image);
        lines = sink.written;
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_EvaluationUntilShown)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (std::size_t rows : {100000, 1000000}) std::filesystem::remove(rowsPath(rows));
    return 0;
}
