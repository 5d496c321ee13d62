// The evaluation: order of what the window is told, ratio, quotas, lines and totals.
#include "evaluation/engine.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/lotto.h"
#include "eval_fixture.h"
#include "evaluation/quotenpflege.h"
#include "evaluation/ziehungen.h"

namespace kavorin {
namespace {

using test::draw;
using test::setOf;

// Records every call as text, in order.
class RecordingSink : public EvalSink {
public:
    // Each sink call adds one entry here in arrival order, and the tests compare the whole vector,
    // so any extra, missing or reordered call to the sink fails them.
    std::vector<std::string> calls;
    // Holds the last list given to showResults; it is moved in so the test can format its cells or
    // hand it on to the result grid.
    ResultLines lines;
    // These keep the last captions from setLabel6 and setTotals and stay empty when the engine
    // stops before calling those.
    std::string gesGewinn, gesGewinnAnteil, label6;

    void showError(const std::string& text) override { calls.push_back("error: " + text); }
    void selectDraw(int index) override { calls.push_back("select " + std::to_string(index)); }
    void setLabel6(const std::string& caption) override {
        label6 = caption;
        calls.push_back("label6 " + caption);
    }
    void setShareHeader(const std::string& cellText) override {
        calls.push_back("header [" + cellText + "]");
    }
    void showResults(ResultLines l) override {
        calls.push_back("results " + std::to_string(l.size()));
        lines = std::move(l);
    }
    void setTotals(const std::string& a, const std::string& b) override {
        gesGewinn = a;
        gesGewinnAnteil = b;
        calls.push_back("totals " + a + " / " + b);
    }
};

class EngineTest : public ::testing::Test {
protected:
    // GZMengenBilden runs after EJZ is filled; the no-draws test clears EJZ and runs it again so
    // the number sets match the draws.
    void SetUp() override {
        // Draw 0 has quotas of its own; draws 1 and 2 lie beyond EJQ.
        data.EJZ = {draw(encodeDate(2024, 1, 2), {1, 2, 3, 4, 5}, {1, 2}),
                    draw(encodeDate(2024, 1, 5), {10, 20, 30, 40, 50}, {11, 12}),
                    draw(encodeDate(2024, 1, 9), {6, 7, 8, 9, 10}, {3, 4})};
        GZMengenBilden(data);
        TQuoten q = standardQuoten(encodeDate(2024, 1, 2));
        // Quota slots are indexed by class minus one, so slot 2 is class 3 and slot 11 is class
        // 12; the stored 0 is shown as 0,00 and is not replaced by a theoretical quota.
        q.q[2] = 0;      // class 3 stored as 0
        q.q[11] = 11.5;  // class 12
        data.EJQ = {q};
    }
    void addRow(std::initializer_list<int> main, std::initializer_list<int> euro) {
        data.TM1.push_back(setOf(main));
        data.TM2.push_back(setOf(euro));
    }
    // The defaults give a loaded-rows text of "1", slider 2, one own share "1,0" and a total of
    // "48" shares.
    EvalInput input(int von, int bis, int slider = 2, std::string lmeine = "1,0",
                    std::string lanteile = "48") {
        return EvalInput{data, von, bis, "1", slider, std::move(lmeine), std::move(lanteile), fs, measure};
    }
    // Cells are formatted against the current EJZ and format settings, so they reflect the data at
    // the time of the call.
    std::array<std::string, 5> cells(const ResultLine& l) { return resultCells(l, data.EJZ, fs); }

    SharedData data;
    const FormatSettings fs = FormatSettings::german();
    // Six pixels per byte gives a fixed text width, so the expected header cell can be built the
    // same way.
    const TextMeasure measure = [](const std::string& s) { return 6 * static_cast<int>(s.size()); };
    RecordingSink sink;
};

// The row matches all five main numbers of draw 1 and none of its euro numbers, giving class 3
// with a theoretical quota; with a ratio of 1,5/48 = 0.03125, the share is 150714.46 × 0.03125 =
// 4709.83.
TEST_F(EngineTest, classThreeWithTheoreticalQuota_slider3And48Shares) {
    addRow({10, 20, 30, 40, 50}, {1, 2});
    BAuswerten(input(1, 1, 3, "1,5"), sink);

    // The sink is told, in this order: select the start draw, set the caption, set the share
    // header, show the results and then the totals.
    const std::vector<std::string> expected = {"select 1", "label6 Gewinn für 1,5 Anteile",
                                               "header [" + ZelleposString("1,5 Anteile", 95, measure) + "]",
                                               "results 1", "totals 150.714,46 € / 4.709,83 €"};
    EXPECT_EQ(sink.calls, expected);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(cells(sink.lines[0]),
              (std::array<std::string, 5>{"05.01.2024", "1", "5", "150.714,46", "4.709,83"}));
}

// Even without a win, the caption and the zero totals are still set.
TEST_F(EngineTest, noWin_givesNoLinesAndZeroTotals) {
    addRow({11, 12, 13, 14, 15}, {5, 6});
    BAuswerten(input(0, 2), sink);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(sink.gesGewinn, "0,00 €");
    EXPECT_EQ(sink.gesGewinnAnteil, "0,00 €");
    EXPECT_EQ(sink.label6, "Gewinn für 1 Anteil");
}

// Lines are grouped by draw first and then by row: the shares are 11.5 × 0.4 = 4.60 and 10 × 0.4 =
// 4.00, and the totals are 11.5 + 10 = 21.50 and 4.60 + 4.00 = 8.60.
TEST_F(EngineTest, linesComeByDrawThenRow_withStoredOrTheoreticalQuota) {
    addRow({1, 2, 3, 4, 5}, {9, 10});                // draw 0: 5 hits -> class 3, stored quota 0
    addRow({1, 2, 40, 41, 42}, {1});                 // draw 0: 2+1 -> class 12, stored 11.5
    addRow({6, 7, 20, 44, 45}, {3, 11});             // draw 1: 1+1 no win; draw 2: 2+1 theoretical 10.00
    BAuswerten(input(0, 2, 2, "1,0", "2,5"), sink);  // 2,5 shares: ratio 0.4

    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(cells(sink.lines[0]), (std::array<std::string, 5>{"02.01.2024", "1", "5", "0,00", "0,00"}));
    EXPECT_EQ(cells(sink.lines[1]), (std::array<std::string, 5>{"02.01.2024", "2", "2+1", "11,50", "4,60"}));
    EXPECT_EQ(cells(sink.lines[2]), (std::array<std::string, 5>{"09.01.2024", "3", "2+1", "10,00", "4,00"}));
    EXPECT_EQ(sink.gesGewinn, "21,50 €");
    EXPECT_EQ(sink.gesGewinnAnteil, "8,60 €");
}

// The grid stores formatted text, so later edits to EJZ and EJQ do not reach rows that are already
// filled, and column 5 stays empty.
TEST_F(EngineTest, resultGridKeepsTheTextsOfTheEvaluationWhenDrawsAndQuotasChangeLater) {
    addRow({1, 2, 40, 41, 42}, {1});  // draw 0: 2+1, stored quota 11.5
    addRow({6, 7, 20, 44, 45}, {3});  // draw 2: 2+1, theoretical 10.00
    BAuswerten(input(0, 2, 2, "1,0", "2,5"), sink);
    CellGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
    ASSERT_EQ(fillResultGrid(g2, std::move(sink.lines), fs), 2);

    // These changes alter the date, quota and draw count that a fresh formatting would use.
    data.EJZ[0].datum += 7;  // a corrected draw, real quotas entered, a draw added
    data.EJQ[0].q[11] = 99;
    data.EJQ.push_back(standardQuoten(data.EJZ[1].datum));
    data.EJZ.push_back(draw(encodeDate(2024, 1, 12), {1, 2, 3, 4, 5}, {1, 2}));
    const std::vector<std::vector<std::string>> expected = {{"02.01.2024", "1", "2+1", "11,50", "4,60"},
                                                            {"09.01.2024", "2", "2+1", "10,00", "4,00"}};
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col < G2Cols; ++col)
            EXPECT_EQ(g2.cell(col, row), expected[row - 1][col]) << col << "," << row;
    EXPECT_EQ(g2.cell(5, 1), "");
}

TEST_F(EngineTest, unusableRatio_fallsBackToOneTwentiethWithItsMessage) {
    // 1E400 is stored as infinity (ratio 0); 0 and a total below the smallest normal
    // double make the ratio infinite.
    for (const char* total : {"1E400", "0", "1E-320"}) {
        SCOPED_TRACE(total);
        // The sink and the rows are reset for each case, so the five expected calls belong to that
        // case alone.
        sink = RecordingSink{};
        data.TM1.clear();
        data.TM2.clear();
        addRow({10, 20, 30, 40, 50}, {1, 2});
        BAuswerten(input(1, 2, 2, "1,0", total), sink);
        ASSERT_EQ(sink.calls.size(), 5u);
        EXPECT_EQ(sink.calls[0], "error: Anteilsverhältnis ist unklar, wurde auf 1/20 gesetzt.");
        EXPECT_EQ(sink.calls[3], "results 1");
        // 150714.46 / 20 = 7535.72.
        EXPECT_EQ(cells(sink.lines[0])[4], "7.535,72");  // 150714.46 / 20
        EXPECT_EQ(sink.gesGewinnAnteil, "7.535,72 €");
    }
}

// With an empty loaded-rows text, or with the start after the end, only the error reaches the
// sink.
TEST_F(EngineTest, checksStopBeforeAnythingIsShown) {
    addRow({1, 2, 3, 4, 5}, {1, 2});
    EvalInput noRows = input(0, 0);
    noRows.rowsLoadedText = "";
    BAuswerten(noRows, sink);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"error: Es gibt nicht auszuwerten. Ich breche ab."});

    sink = RecordingSink{};
    BAuswerten(input(2, 1), sink);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"error: Bitte überprüfe den Auswertungszeitraum."});
}

// A failed evaluation leaves the panel as it was: the share wording changes only
// together with the lines and totals it labels.
TEST_F(EngineTest, totalSharesNotANumber_failsBeforeAnythingIsShown) {
    addRow({1, 2, 3, 4, 5}, {1, 2});
    // The ConvertError from the total field leaves BAuswerten before any sink call, so even the
    // draw selection stays untouched.
    try {
        BAuswerten(input(0, 1, 2, "1,0", "viele"), sink);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'viele' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(sink.calls, std::vector<std::string>{});
}

// With no draws the selection of -1 is still sent, and the comparison that follows throws
// RangeError.
TEST_F(EngineTest, noDraws_failsWithRangeErrorWhenComparing) {
    data.EJZ.clear();
    GZMengenBilden(data);
    addRow({1, 2, 3, 4, 5}, {1, 2});
    EXPECT_THROW(BAuswerten(input(-1, -1), sink), RangeError);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"select -1"});
}

// One sink serves every case and label6 is overwritten each time: a value up to 1 keeps the
// singular "Anteil", a trailing ",0" is dropped, and values above 1 take "Anteile".
TEST_F(EngineTest, shareWording) {
    addRow({40, 41, 42, 43, 44}, {5, 6});
    const std::pair<const char*, const char*> cases[] = {{"0,5", "Gewinn für 0,5 Anteil"},
                                                         {"1,0", "Gewinn für 1 Anteil"},
                                                         {"1", "Gewinn für 1 Anteil"},
                                                         {"1,5", "Gewinn für 1,5 Anteile"},
                                                         {"6,0", "Gewinn für 6 Anteile"}};
    for (const auto& [lmeine, caption] : cases) {
        BAuswerten(input(0, 0, 2, lmeine), sink);
        EXPECT_EQ(sink.label6, caption);
    }
}

TEST_F(EngineTest, numbersAbove63_areComparedOverTheWholeSet) {
    data.GZM1[2] = setOf({1, 2, 3, 4, 200});  // a damaged record's values are members too
    data.GZM2[2] = setOf({3, 4});
    addRow({1, 2, 3, 4, 200}, {70, 3});
    addRow({1, 2, 3, 4, 199}, {4, 130});
    // Only draw 2 is compared: row one hits all five main numbers and euro 3, giving 5+1; row two
    // hits four main numbers and euro 4, giving 4+1.
    const Comparison c = vergleichen(data, 2, 2, 0.5);
    ASSERT_EQ(c.lines.size(), 2u);
    EXPECT_EQ(c.lines[0].cls, 2);  // 5+1
    EXPECT_EQ(c.lines[1].cls, 5);  // 4+1
}

// fillResultGrid returns the number of lines written, and the row count is that number plus the
// one fixed header row.
TEST(ResultGrid, eachEvaluationReplacesTheLinesAndKeepsTheHeaderFixed) {
    SharedData data;
    data.EJZ = {draw(encodeDate(2024, 1, 2), {}, {})};
    const FormatSettings fs = FormatSettings::german();
    CellGrid g2(G2Cols, G2StartRows, G2FixedCols, G2FixedRows);
    writeResultGridHeader(g2, [](const std::string& s) { return 6 * static_cast<int>(s.size()); });

    // count lines of ticket row `row` winning class `cls` in the one draw.
    const auto linesOf = [&](int count, int row, int cls) {
        // The second argument scales the share column, so 1234.5 × 0.5 gives 617,25.
        ResultLines lines(0, 0.5);
        std::array<double, 12> quotas{};
        quotas[static_cast<std::size_t>(cls - 1)] = 1234.5;
        lines.addDraw(data.EJZ[0].datum, quotas);
        // Each line must follow an addDraw; the row column shows the row plus one, so row 4
        // becomes "5" and row 6 becomes "7".
        for (int k = 0; k < count; ++k) lines.add(0, row, cls);
        return lines;
    };
    EXPECT_EQ(fillResultGrid(g2, linesOf(20, 4, 3), fs), 20);
    EXPECT_EQ(g2.rowCount(), 21);
    EXPECT_EQ(g2.cell(1, 20), "5");
    EXPECT_EQ(fillResultGrid(g2, linesOf(3, 6, 12), fs), 3);
    EXPECT_EQ(g2.rowCount(), 4);
    EXPECT_EQ(g2.cell(1, 3), "7");
    EXPECT_EQ(g2.cell(2, 3), "2+1");
    EXPECT_EQ(g2.cell(3, 3), "1.234,50");
    EXPECT_EQ(g2.cell(4, 3), "617,25");
    EXPECT_EQ(g2.cell(0, 3), "02.01.2024");
    // An empty result leaves two rows, the header and one blank body row, while the header text
    // stays in place.
    EXPECT_EQ(fillResultGrid(g2, ResultLines(), fs), 0);
    ResultLines noDraws(0, 1);
    EXPECT_THROW(noDraws.add(0, 1, 1), RangeError);  // a line needs its draw
    EXPECT_EQ(g2.rowCount(), 2);
    EXPECT_EQ(g2.fixedRows(), 1);
    EXPECT_EQ(g2.cell(0, 1), "");
    EXPECT_EQ(g2.cell(0, 0), "Datum");
}

}  // namespace
}  // namespace kavorin
