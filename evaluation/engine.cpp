#include "evaluation/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/lotto.h"

namespace kavorin {

namespace {

// A win found by the scan of one draw: the row index and its class.
struct Hit {
    std::uint32_t row;
    std::uint32_t cls;
};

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
                std::vector<Hit>& hits) {
    for (std::size_t j = 0; j < count; ++j) {
        const int m1 = __builtin_popcountll(rows[j].main & drawMain);
        const int m2 = __builtin_popcountll(rows[j].euro & drawEuro);
        const int cls = prizeClass(m1, m2);
        if (cls != 0) hits.push_back({static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(cls)});
    }
}

// The same over the whole 256-member sets, for a draw holding numbers above 63.
void scanFull(const std::vector<NumberSet>& tm1, const std::vector<NumberSet>& tm2, std::size_t count,
              const NumberSet& drawMain, const NumberSet& drawEuro, std::vector<Hit>& hits) {
    for (std::size_t j = 0; j < count; ++j) {
        const int cls = prizeClass(countIntersection(tm1[j], drawMain), countIntersection(tm2[j], drawEuro));
        if (cls != 0) hits.push_back({static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(cls)});
    }
}

void checkDrawIndex(const SharedData& data, int i) {
    const auto n = static_cast<long long>(std::min({data.EJZ.size(), data.GZM1.size(), data.GZM2.size()}));
    if (i < 0 || i >= n) throw RangeError();
}

}  // namespace

Comparison vergleichen(const SharedData& data, int von, int bis, double anteil) {
    Comparison out;
    const std::size_t rows = data.TM1.size();
    if (rows == 0 || von > bis) return out;
    if (data.TM2.size() < rows) throw RangeError();

    std::vector<PackedRow> packed(rows);
    for (std::size_t j = 0; j < rows; ++j) packed[j] = {data.TM1[j].w[0], data.TM2[j].w[0]};

    // All wins first (small records), then the lines in one allocation.
    std::vector<Hit> hits;
    std::vector<std::size_t> drawEnd;  // end of each draw's hits in hits
    for (long long i = von; i <= bis; ++i) {
        checkDrawIndex(data, static_cast<int>(i));
        const NumberSet& g1 = data.GZM1[static_cast<std::size_t>(i)];
        const NumberSet& g2 = data.GZM2[static_cast<std::size_t>(i)];
        if (onlyFirstWord(g1) && onlyFirstWord(g2)) {
            scanPacked(packed.data(), rows, g1.w[0], g2.w[0], hits);
        } else {
            scanFull(data.TM1, data.TM2, rows, g1, g2, hits);
        }
        drawEnd.push_back(hits.size());
    }

    out.lines.reserve(hits.size());
    std::size_t h = 0;
    for (std::size_t k = 0; k < drawEnd.size(); ++k) {
        const auto i = static_cast<std::size_t>(von + static_cast<long long>(k));
        const bool hasQuotas = i < data.EJQ.size();
        for (; h < drawEnd[k]; ++h) {
            const unsigned cls = hits[h].cls;
            const double q = hasQuotas ? data.EJQ[i].q[cls - 1] : StQuo[cls];
            out.lines.push_back({static_cast<int>(i), static_cast<int>(hits[h].row), static_cast<int>(cls), q,
                                 static_cast<long double>(q) * anteil});
            out.gewinnsumme += q;
        }
    }
    return out;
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

    const Comparison c = vergleichen(in.data, in.von, in.bis, anteil);
    sink.setLabel6("Gewinn für " + shares);
    sink.setShareHeader(ZelleposString(shares, 95, in.measure));
    sink.showResults(c.lines);
    sink.setTotals(formatCurrency(c.gewinnsumme, in.fs),
                   formatCurrencyExtended(static_cast<long double>(c.gewinnsumme) * anteil, in.fs));
}

std::array<std::string, 5> resultCells(const ResultLine& line, const std::vector<TGewZahlen>& ejz,
                                       const FormatSettings& fs) {
    return {dateToStr(ejz.at(static_cast<std::size_t>(line.draw)).datum, fs), std::to_string(line.row + 1),
            QuoBez[line.cls], formatN(line.quote, 2, fs), formatNExtended(line.part, 2, fs)};
}

const int G2ColWidths[G2Cols] = {60, 36, 28, 94, 90};

void writeResultGridHeader(CellGrid& g2, const TextMeasure& measure) {
    g2.setCell(0, 0, "Datum");
    g2.setCell(1, 0, "Reihe");
    g2.setCell(2, 0, "GKl.");
    g2.setCell(3, 0, ZelleposString("Quote", 100, measure));
    g2.setCell(4, 0, ZelleposString("Anteil", 95, measure));
}

int fillResultGrid(CellGrid& g2, const std::vector<ResultLine>& lines, const std::vector<TGewZahlen>& ejz,
                   const FormatSettings& fs) {
    const int n = static_cast<int>(lines.size());
    if (n == 0) {
        g2.setRowCount(2);
        for (int c = 0; c < G2Cols; ++c) g2.setCell(c, 1, "");
        return 0;
    }
    g2.setRowCount(n + 1);
    for (int k = 0; k < n; ++k) {
        const auto cells = resultCells(lines[static_cast<std::size_t>(k)], ejz, fs);
        for (int c = 0; c < G2Cols; ++c) g2.setCell(c, k + 1, cells[static_cast<std::size_t>(c)]);
    }
    return n;
}

}  // namespace kavorin
