#include "evaluation/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/errors.h"
#include "core/lotto.h"

namespace kavorin {

namespace {

// The period's limit that the 28 bits of a line's draw allow.
constexpr long long kMaxPeriodDraws = 1LL << 28;

// The first 64 members (numbers 0..63) of every ticket row's main and Euro set, side
// by side. Lottery numbers all lie there, so for a draw whose sets hold nothing above
// 63 these words alone give the exact hit counts.
struct PackedRow {
    std::uint64_t main;
    std::uint64_t euro;
};

// The hot loop over all rows for one draw; compiled for the popcount instruction
// where the processor has it.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("popcnt", "default")))
#endif
void scanPacked(const PackedRow* rows, std::size_t count, std::uint64_t drawMain, std::uint64_t drawEuro,
                std::uint32_t draw, std::vector<ResultLines::Line>& hits) {
    for (std::size_t j = 0; j < count; ++j) {
        const int m1 = __builtin_popcountll(rows[j].main & drawMain);
        const int m2 = __builtin_popcountll(rows[j].euro & drawEuro);
        const int cls = prizeClass(m1, m2);
        if (cls != 0) hits.push_back({static_cast<std::uint32_t>(j), draw, static_cast<std::uint32_t>(cls)});
    }
}

// The same over the whole 256-member sets, for a draw holding numbers above 63.
void scanFull(const std::vector<NumberSet>& tm1, const std::vector<NumberSet>& tm2, std::size_t count,
              const NumberSet& drawMain, const NumberSet& drawEuro, std::uint32_t draw,
              std::vector<ResultLines::Line>& hits) {
    for (std::size_t j = 0; j < count; ++j) {
        const int cls = prizeClass(countIntersection(tm1[j], drawMain), countIntersection(tm2[j], drawEuro));
        if (cls != 0) hits.push_back({static_cast<std::uint32_t>(j), draw, static_cast<std::uint32_t>(cls)});
    }
}

void checkDrawIndex(const SharedData& data, int i) {
    const auto n = static_cast<long long>(std::min({data.EJZ.size(), data.GZM1.size(), data.GZM2.size()}));
    if (i < 0 || i >= n) throw RangeError();
}

}  // namespace

Comparison vergleichen(const SharedData& data, int von, int bis, double anteil) {
    Comparison out;
    out.lines = ResultLines(von, anteil);
    const std::size_t rows = data.TM1.size();
    if (rows == 0 || von > bis) return out;
    if (data.TM2.size() < rows) throw RangeError();
    if (static_cast<long long>(bis) - von >= kMaxPeriodDraws) throw RangeError();

    std::vector<PackedRow> packed(rows);
    for (std::size_t j = 0; j < rows; ++j) packed[j] = {data.TM1[j].w[0], data.TM2[j].w[0]};

    // The lines go straight into the result; each draw's quotas are summed behind its
    // scan, in the order of the lines.
    auto& lines = out.lines.lines_;
    for (long long i = von; i <= bis; ++i) {
        checkDrawIndex(data, static_cast<int>(i));
        const auto index = static_cast<std::size_t>(i);
        std::array<double, 12> quotas{};
        for (std::size_t k = 0; k < quotas.size(); ++k)
            quotas[k] = index < data.EJQ.size() ? data.EJQ[index].q[k] : StQuo[k + 1];
        out.lines.addDraw(data.EJZ[index].datum, quotas);

        const auto draw = static_cast<std::uint32_t>(i - von);
        const std::size_t first = lines.size();
        const NumberSet& g1 = data.GZM1[index];
        const NumberSet& g2 = data.GZM2[index];
        if (onlyFirstWord(g1) && onlyFirstWord(g2)) {
            scanPacked(packed.data(), rows, g1.w[0], g2.w[0], draw, lines);
        } else {
            scanFull(data.TM1, data.TM2, rows, g1, g2, draw, lines);
        }
        for (std::size_t h = first; h < lines.size(); ++h) out.gewinnsumme += quotas[lines[h].cls - 1];
    }
    return out;
}

void ResultLines::addDraw(double datum, const std::array<double, 12>& quotas) {
    draws_.push_back({datum, quotas});
}

void ResultLines::add(int draw, int row, int cls) {
    const long long offset = static_cast<long long>(draw) - von_;
    if (offset < 0 || offset >= static_cast<long long>(draws_.size()) || row < 0 || cls < 1 || cls > 12)
        throw RangeError();
    lines_.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(draw - von_),
                      static_cast<std::uint32_t>(cls)});
}

ResultLine ResultLines::operator[](std::size_t k) const {
    const Line& line = lines_[k];
    const double q = quote(line);
    return {von_ + static_cast<int>(line.draw), static_cast<int>(line.row), static_cast<int>(line.cls), q,
            static_cast<long double>(q) * anteil_};
}

void BAuswerten(const EvalInput& in, EvalSink& sink) {
    if (in.rowsLoadedText.empty()) {
        sink.showError(MsgNichtsAuszuwerten);
        return;
    }
    if (in.von == in.bis) sink.selectDraw(in.von);
    if (in.von > in.bis) {
        sink.showError(MsgZeitraum);
        return;
    }

    // The share wording is worked out here but shown only with the lines and totals it
    // labels: an evaluation that fails later leaves the panel as it was.
    const double m = strToFloat(in.LMeine, in.fs);
    const std::string shares = formatGeneral(m, in.fs) + (m <= 1 ? " Anteil" : " Anteile");

    const double t = strToFloat(in.LAnteile, in.fs);
    // Taken in extended precision and stored as an 8-byte float.
    double anteil = static_cast<double>(static_cast<long double>(in.sliderValue) * 0.5L / t);
    // An infinite ratio (a total of 0, or one so small that the quotient overflows) is
    // no usable ratio either: it gets the same fallback as a ratio of 0.
    if (anteil == 0 || std::isinf(anteil)) {
        anteil = FallbackAnteil;
        sink.showError(MsgAnteilUnklar);
    }

    Comparison c = vergleichen(in.data, in.von, in.bis, anteil);
    sink.setLabel6("Gewinn für " + shares);
    sink.setShareHeader(ZelleposString(shares, 95, in.measure));
    sink.showResults(std::move(c.lines));
    sink.setTotals(formatCurrency(c.gewinnsumme, in.fs),
                   formatCurrencyExtended(static_cast<long double>(c.gewinnsumme) * anteil, in.fs));
}

namespace {

// Column col of a result line whose draw has the date datum.
std::string resultCell(const ResultLine& line, double datum, int col, const FormatSettings& fs) {
    switch (col) {
        case 0:
            return dateToStr(datum, fs);
        case 1:
            return std::to_string(line.row + 1);
        case 2:
            return QuoBez[line.cls];
        case 3:
            return formatN(line.quote, 2, fs);
        case 4:
            return formatNExtended(line.part, 2, fs);
        default:
            return {};
    }
}

}  // namespace

std::array<std::string, 5> resultCells(const ResultLine& line, const std::vector<TGewZahlen>& ejz,
                                       const FormatSettings& fs) {
    const double datum = ejz.at(static_cast<std::size_t>(line.draw)).datum;
    std::array<std::string, 5> cells;
    for (int col = 0; col < 5; ++col) cells[static_cast<std::size_t>(col)] = resultCell(line, datum, col, fs);
    return cells;
}

std::string ResultLines::cellText(std::size_t k, int col, const FormatSettings& fs) const {
    if (k >= lines_.size()) return {};
    return resultCell((*this)[k], draws_[lines_[k].draw].datum, col, fs);
}

const int G2ColWidths[G2Cols] = {60, 36, 28, 94, 90};

void writeResultGridHeader(CellGrid& g2, const TextMeasure& measure) {
    g2.setCell(0, 0, "Datum");
    g2.setCell(1, 0, "Reihe");
    g2.setCell(2, 0, "GKl.");
    g2.setCell(3, 0, ZelleposString("Quote", 100, measure));
    g2.setCell(4, 0, ZelleposString("Anteil", 95, measure));
}

int fillResultGrid(CellGrid& g2, ResultLines lines, const FormatSettings& fs) {
    const int n = static_cast<int>(lines.size());
    if (n == 0) {
        g2.setComputedRows(0, 0, {});
        g2.setRowCount(2);
        for (int c = 0; c < G2Cols; ++c) g2.setCell(c, 1, "");
        return 0;
    }
    g2.setRowCount(n + 1);
    auto kept = std::make_shared<const ResultLines>(std::move(lines));
    g2.setComputedRows(1, n, [kept, fs](int col, int row) {
        return kept->cellText(static_cast<std::size_t>(row - 1), col, fs);
    });
    return n;
}

}  // namespace kavorin
