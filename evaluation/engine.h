#pragma once
// The evaluation ("Auswerten"): every ticket row compared with every draw of a period,
// a result line per win, the total win and the user's part of it. The window only
// gathers the inputs and shows what the engine hands to its sink.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cellgrid.h"
#include "core/celltext.h"
#include "core/format.h"
#include "core/shareddata.h"

namespace kavorin {

// The engine's messages; each is shown as an error box with the single button "OK".
inline constexpr const char* MsgNichtsAuszuwerten = "Es gibt nicht auszuwerten. Ich breche ab.";
inline constexpr const char* MsgZeitraum = "Bitte überprüfe den Auswertungszeitraum.";
inline constexpr const char* MsgAnteilUnklar = "Anteilsverhältnis ist unklar, wurde auf 1/20 gesetzt.";

// The ratio used when the one from the shares is unusable.
inline constexpr double FallbackAnteil = 0.05;

// One win: ticket row `row` (index j from 0, shown as j + 1) won class `cls` (1..12)
// in draw `draw` (index into EJZ). `quote` is the quota q in euros, `part` q x anteil
// taken in extended precision.
struct ResultLine {
    int draw = 0;
    int row = 0;
    int cls = 0;
    double quote = 0;
    long double part = 0;
};

struct Comparison;

// The wins of one evaluation, kept as small records (8 bytes a line: row, draw, class)
// together with the date and the 12 quotas of every draw of the period and the ratio,
// all as they were when the evaluation ran. A line's texts are made when they are
// asked for, so a result of millions of lines costs little until it is shown.
class ResultLines {
public:
    ResultLines() = default;
    // An empty result for the period that starts with draw `von`, with ratio anteil.
    ResultLines(int von, double anteil) : von_(von), anteil_(anteil) {}

    // The next draw of the period (von, von + 1, ...): its date and the quotas of
    // classes 1..12 its lines are valued with.
    void addDraw(double datum, const std::array<double, 12>& quotas);
    // A line: ticket row `row` won class `cls` (1..12) in draw `draw`, one of the
    // draws added (anything else throws RangeError).
    void add(int draw, int row, int cls);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // Line k with its quota and part.
    ResultLine operator[](std::size_t k) const;
    // The text of column col (0..4) of line k, as resultCells makes it; "" for any
    // other column.
    std::string cellText(std::size_t k, int col, const FormatSettings& fs) const;

    // A line as it is stored: the draw counted from the period's first, the class 1..12.
    struct Line {
        std::uint32_t row;
        std::uint32_t draw : 28;
        std::uint32_t cls : 4;
    };

private:
    friend Comparison vergleichen(const SharedData& data, int von, int bis, double anteil);
    struct Draw {
        double datum;
        std::array<double, 12> quotas;
    };
    double quote(const Line& line) const { return draws_[line.draw].quotas[line.cls - 1]; }

    int von_ = 0;
    double anteil_ = 0;
    std::vector<Draw> draws_;
    std::vector<Line> lines_;
};

// What the window implements. The engine calls, in this order and only as far as it
// gets: showError for the rows check; selectDraw (only when von == bis, also for -1,
// which the list treats as "choose nothing"); showError for the period check;
// showError for the ratio fallback (the evaluation goes on after it); then, once the
// comparison has succeeded, setLabel6, setShareHeader, showResults and setTotals, so
// a failed evaluation changes nothing on the panel.
class EvalSink {
public:
    virtual ~EvalSink() = default;
    // A modal error box ("Fehler") with the single button "OK".
    virtual void showError(const std::string& text) = 0;
    // Choose position index in the draws list coGZ (the list raises its change event
    // only when the shown text changes).
    virtual void selectDraw(int index) = 0;
    // Caption of Label6: "Gewinn für 1,5 Anteile".
    virtual void setLabel6(const std::string& caption) = 0;
    // Header cell of column 4 of g2: ZelleposString("1,5 Anteile", 95, measure).
    virtual void setShareHeader(const std::string& cellText) = 0;
    // The result lines in the order found (by draw, then by row); may be empty. The
    // window hands them to its result grid with fillResultGrid.
    virtual void showResults(ResultLines lines) = 0;
    // Captions of LGesGewinn and LGesGewinnAnteil, in the currency format.
    virtual void setTotals(const std::string& gesGewinn, const std::string& gesGewinnAnteil) = 0;
};

// The inputs, read when "Auswerten" is pressed.
struct EvalInput {
    const SharedData& data;      // EJZ, GZM1, GZM2, EJQ, TM1, TM2
    int von = -1;                // chosen position of CoVon (-1: nothing chosen)
    int bis = -1;                // chosen position of CoBis
    std::string rowsLoadedText;  // g1's cell in column 2 of row 1; empty: no rows loaded
    int sliderValue = 2;         // Track1's value, the user's shares x 2
    std::string LMeine;          // caption of LMeine, e.g. "1,5"
    std::string LAnteile;        // caption of LAnteile, the syndicate's total shares
    const FormatSettings& fs;
    TextMeasure measure;  // width of a text in g2's font
};

// The evaluation (BAuswertenClick), steps 1 to 7:
//  1. rowsLoadedText empty: showError(MsgNichtsAuszuwerten), stop.
//  2. von == bis: selectDraw(von). Then von > bis: showError(MsgZeitraum), stop.
//  3. m := LMeine as a number (strToFloat); w := " Anteil" if m <= 1 else " Anteile".
//  4. t := LAnteile as a number (ConvertError "'%s' ist kein gültiger Gleitkommawert"
//     ends it here); anteil := sliderValue x 0.5 / t. When anteil is 0 or infinite
//     (a total of 0, or one so small that the quotient overflows): anteil := 0.05 and
//     showError(MsgAnteilUnklar); the evaluation goes on.
//  5. compare (vergleichen); a draw index outside the draws throws RangeError when
//     the first row is compared with it (the period -1..-1 of an empty draws list).
//  6. setLabel6("Gewinn für " + formatGeneral(m) + w);
//     setShareHeader(ZelleposString(formatGeneral(m) + w, 95, measure));
//     showResults(lines).
//  7. setTotals(formatCurrency(sum), formatCurrencyExtended(sum x anteil, taken in
//     extended precision)).
void BAuswerten(const EvalInput& in, EvalSink& sink);

// The result of step 5.
struct Comparison {
    ResultLines lines;
    double gewinnsumme = 0;  // sum of the quotas, added in the order of the lines
};

// Step 5: for each draw i from von to bis and each ticket row j (TM1/TM2): the hits
// countIntersection(TM1[j], GZM1[i]) and countIntersection(TM2[j], GZM2[i]), their
// prize class, and for a win the quota EJQ[i].q[cls] (StQuo[cls] when EJQ has no
// record i; a stored 0 makes a line as well). Throws RangeError when a row is to be
// compared with a draw index outside EJZ/GZM1/GZM2, or TM2 is shorter than TM1.
// Allocates nothing per comparison; a win costs one 8-byte record.
Comparison vergleichen(const SharedData& data, int von, int bis, double anteil);

// The 5 cell texts of a result line: the draw date (dateToStr), row + 1, QuoBez[cls],
// formatN(quote, 2), formatNExtended(part, 2).
std::array<std::string, 5> resultCells(const ResultLine& line, const std::vector<TGewZahlen>& ejz,
                                       const FormatSettings& fs);

// Shape of the result grid g2: 5 columns, 1 fixed column, 1 fixed row, 15 rows at start.
inline constexpr int G2Cols = 5;
inline constexpr int G2FixedCols = 1;
inline constexpr int G2FixedRows = 1;
inline constexpr int G2StartRows = 15;
inline constexpr int G2RowHeight = 16;
extern const int G2ColWidths[G2Cols];  // 60, 36, 28, 94, 90

// The header row of g2 (the text part of Grid2Beschreiben): "Datum", "Reihe", "GKl.",
// ZelleposString("Quote", 100, measure), ZelleposString("Anteil", 95, measure).
void writeResultGridHeader(CellGrid& g2, const TextMeasure& measure);

// Shows the lines in rows 1.. of g2: the grid keeps them and makes a cell's text
// (ResultLines::cellText with fs) when the cell is read. With lines, the row count
// becomes lines + 1. Without any, the row count becomes 2 and row 1 is emptied: the
// header row stays fixed, and the window hides that empty row so that only the
// header shows. Returns the number of lines.
int fillResultGrid(CellGrid& g2, ResultLines lines, const FormatSettings& fs);

}  // namespace kavorin
