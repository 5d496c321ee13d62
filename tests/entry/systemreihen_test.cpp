// System bets: the rows, their order and numbering, the label, and the checks that come
// before anything is written.
#include "entry/systemreihen.h"

#include <climits>

#include "entry_fixture.h"

namespace kavorin {
namespace {

using test::errorOf;
using test::rowText;

SystemBet bet(std::vector<int> mains, std::vector<int> euros) {
    SystemBet b;
    b.sz1 = static_cast<int>(mains.size());
    b.sz1arr = std::move(mains);
    b.sz2 = static_cast<int>(euros.size());
    b.sz2arr = std::move(euros);
    return b;
}

// n distinct numbers 1..n.
std::vector<int> numbers(int n) {
    std::vector<int> out;
    for (int v = 1; v <= n; ++v) out.push_back(v);
    return out;
}

TEST(Systemreihen, workedExampleSevenTwo) {
    CellGrid g1 = test::freshEntryGrid();
    EXPECT_EQ(Systemreihen(g1, 1, bet({2, 4, 7, 18, 30, 38, 49}, {11, 12})), 22);
    EXPECT_EQ(g1.rowCount(), 22);
    EXPECT_EQ(rowText(g1, 1), "System 7/2|1|2|4|7|18|30|11|12");
    EXPECT_EQ(rowText(g1, 2), "|2|2|4|7|18|38|11|12");
    EXPECT_EQ(rowText(g1, 3), "|3|2|4|7|18|49|11|12");
    EXPECT_EQ(rowText(g1, 4), "|4|2|4|7|30|38|11|12");
    EXPECT_EQ(rowText(g1, 21), "|21|7|18|30|38|49|11|12");
    EXPECT_EQ(rowText(g1, 22), "||||||||");
}

TEST(Systemreihen, rowCountsFollowTheBinomialCoefficients) {
    const struct {
        int mains, euros, rows;
    } cases[] = {{5, 2, 1}, {7, 2, 21}, {8, 2, 56}, {7, 3, 63}, {5, 12, 66}, {10, 5, 2520}};
    for (const auto& c : cases) {
        CellGrid g1 = test::freshEntryGrid();
        const SystemBet b = bet(numbers(c.mains), numbers(c.euros));
        EXPECT_EQ(Systemreihen(g1, 3, b), 3 + c.rows) << c.mains << "/" << c.euros;
        EXPECT_EQ(g1.cell(0, 3), systemLabel(c.mains, c.euros));
        EXPECT_EQ(g1.cell(1, 2 + c.rows), std::to_string(c.rows));
    }
}

// Each main choice is followed by all Euro choices (x, y), (x, z), (y, z); numbers are
// combined by position in listed order, a repeated one like any other, out-of-range and
// negative ones written as they are.
TEST(Systemreihen, combinesByPositionInListedOrder) {
    CellGrid g1 = test::freshEntryGrid();
    EXPECT_EQ(Systemreihen(g1, 1, bet({49, 2, 7, 18, 30, 0}, {99, -3, 99})), 1 + 6 * 3);
    EXPECT_EQ(rowText(g1, 1), "System 6/3|1|49|2|7|18|30|99|-3");
    EXPECT_EQ(rowText(g1, 2), "|2|49|2|7|18|30|99|99");
    EXPECT_EQ(rowText(g1, 3), "|3|49|2|7|18|30|-3|99");
    EXPECT_EQ(rowText(g1, 4), "|4|49|2|7|18|0|99|-3");
    EXPECT_EQ(rowText(g1, 18), "|18|2|7|18|30|0|-3|99");
}

// A second bet goes on at the row the first returned, with its own label and numbering;
// a label an earlier reading left in a row the bet fills is emptied.
TEST(Systemreihen, secondBetFollowsAndLeavesNoStaleLabel) {
    CellGrid g1 = test::freshEntryGrid();
    for (int r = 1; r < 40; ++r) g1.setCell(0, r, "normal");
    const int next = Systemreihen(g1, 1, bet({1, 2, 3, 4, 5, 6}, {1, 2}));
    EXPECT_EQ(Systemreihen(g1, next, bet({1, 2, 3, 4, 5}, {1, 2, 3})), 10);
    EXPECT_EQ(rowText(g1, 7), "System 5/3|1|1|2|3|4|5|1|2");
    EXPECT_EQ(rowText(g1, 9), "|3|1|2|3|4|5|2|3");
    for (int r = 2; r < 10; ++r) EXPECT_EQ(g1.cell(0, r), r == 7 ? "System 5/3" : "") << r;
    EXPECT_EQ(g1.cell(0, 10), "normal");  // beyond the bet: not touched
    EXPECT_EQ(g1.rowCount(), 10);
}

// Every refusal comes before the first write: cells and row count stay as they were.
TEST(Systemreihen, refusalsChangeNothing) {
    const struct {
        SystemBet b;
        int r;
        int maxRows;
        std::string message;
    } cases[] = {
        {bet(numbers(4), numbers(2)), 1, MaxEingabeRows, "Fehler bei Bereichsprüfung"},
        {bet(numbers(5), numbers(1)), 1, MaxEingabeRows, "Fehler bei Bereichsprüfung"},
        {bet({}, {}), 1, MaxEingabeRows, "Fehler bei Bereichsprüfung"},
        // C(194, 5) leaves the 32-bit range, C(193, 5) does not.
        {bet(numbers(194), numbers(2)), 1, INT_MAX, "Fehler bei Bereichsprüfung"},
        // C(193, 5) * 3 and C(100, 5) + INT_MAX - 1 overflow.
        {bet(numbers(193), numbers(3)), 1, INT_MAX, "Integerüberlauf"},
        {bet(numbers(100), numbers(2)), INT_MAX - 1, INT_MAX, "Integerüberlauf"},
        {bet(numbers(50), numbers(12)), 1, MaxEingabeRows,
         "Das System 50/12 ergibt 139.838.160 Reihen, mehr als die 2.000.000 Reihen, die die "
         "Tippeingabe aufnehmen kann. Das System wurde nicht übernommen."},
        {bet(numbers(7), numbers(2)), 11, 30,
         "Das System 7/2 ergibt 21 Reihen; mit den 10 Reihen davor sind das mehr als die 30 Reihen, die "
         "die Tippeingabe aufnehmen kann. Das System wurde nicht übernommen."},
    };
    for (const auto& c : cases) {
        CellGrid g1 = test::freshEntryGrid();
        g1.setCell(0, 1, "alt");
        const auto before = test::snapshot(g1, 8);
        EXPECT_EQ(errorOf([&] { Systemreihen(g1, c.r, c.b, c.maxRows); }), c.message);
        EXPECT_EQ(test::snapshot(g1, 8), before);
        EXPECT_EQ(g1.rowCount(), 5);
    }
}

TEST(Systemreihen, fillsTheGridUpToTheLimitExactly) {
    CellGrid g1 = test::freshEntryGrid();
    EXPECT_EQ(Systemreihen(g1, 11, bet(numbers(7), numbers(2)), 31), 32);
    EXPECT_EQ(rowText(g1, 31), "|21|3|4|5|6|7|1|2");
}

// The limit leaves room for bets of a million rows: System 20/12 gives 1,023,264.
TEST(Systemreihen, millionRowBetWorks) {
    CellGrid g1 = test::freshEntryGrid();
    EXPECT_EQ(Systemreihen(g1, 1, bet(numbers(20), numbers(12))), 1'023'265);
    EXPECT_EQ(rowText(g1, 1), "System 20/12|1|1|2|3|4|5|1|2");
    EXPECT_EQ(rowText(g1, 1'023'264), "|1023264|16|17|18|19|20|11|12");
}

}  // namespace
}  // namespace kavorin
