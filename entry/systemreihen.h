#pragma once
// System bets: every choice of 5 of a bet's main numbers with every choice of 2 of its
// Euro numbers, written as single rows into the entry grid g1.
#include <string>
#include <vector>

#include "core/cellgrid.h"

namespace kavorin {

// The entry grid g1: 9 columns, 0 "Art" (group label), 1 "Reihe" (number within the
// group), 2..6 "Z1".."Z5", 7 and 8 "S1", "S2"; row 0 is the header.
inline constexpr int EingabeCols = 9;

// The most data rows the entry grid takes. The biggest bet a listing can hold (all 50
// main and all 12 Euro numbers) gives 139,838,160 rows, far more than memory holds; a
// bet that would carry the grid beyond this limit is refused before anything is written.
inline constexpr int MaxEingabeRows = 2'000'000;

// One system bet as the listing gives it: the numbers in listed order, neither sorted
// nor checked for range or repetition. sz1 and sz2 are the counts of the two lists.
struct SystemBet {
    int sz1 = 0;
    std::vector<int> sz1arr;
    int sz2 = 0;
    std::vector<int> sz2arr;
};

// "System " + sz1 + "/" + sz2, as "System 7/2".
std::string systemLabel(int sz1, int sz2);

// The row after the bet's last row when it starts at row r: C(sz1, 5) * C(sz2, 2) + r.
// Throws, in this order:
//  - RangeError for fewer than 5 main or 2 Euro numbers (from NoverK), or when either
//    count of choices leaves the signed 32-bit range (OverflowError from NoverK for
//    counts so big that its products overflow);
//  - OverflowError when the product or the sum leaves the signed 32-bit range;
//  - KavorinError with a German message when the grid would hold more than maxRows
//    data rows (rows 1 to the returned row - 1).
int systemRowsEnd(const SystemBet& bet, int r, int maxRows = MaxEingabeRows);

// Writes the bet's rows from row r on and returns the next free row (systemRowsEnd).
// The row count becomes that row first; row r gets the label, every further row of the
// bet an empty column 0 (so no label of an earlier reading stays in it); column 1 the
// number within the bet from 1; the 5-choices of the main numbers by position in
// lexicographic order, each followed by all 2-choices of the Euro numbers in the same
// order; numbers as decimal text without leading zeros. Every failure comes before the
// first write: then neither cells nor row count change.
int Systemreihen(CellGrid& g1, int r, const SystemBet& bet, int maxRows = MaxEingabeRows);

}  // namespace kavorin
