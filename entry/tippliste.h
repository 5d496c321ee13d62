#pragma once
// "Tipps auslesen": the listing of a syndicate's tickets, pasted from a lottery seller's
// page, turned into rows of the entry grid g1. Two layouts:
//  - "lottobay" (layout 0): a line holding "System" starts a system bet, whose next two
//    lines hold its main and Euro numbers after a label and a TAB; a line holding
//    "Reihe" (and not "System") is a single row: a label, a TAB, five main numbers,
//    "+ Eurozahlen:", two Euro numbers, separated by commas. Other lines are passed over.
//  - "Bayern-Lotto" (any other layout): lines holding "Tipp" and blank lines are removed
//    first; a line holding "5 aus 50" holds a row's main numbers after its first TAB,
//    the next line its Euro numbers after its first TAB.
// "Holds" means contains, with exact case. Lines are read by number; a line at or beyond
// the end reads as the empty text.
#include <string>
#include <vector>

#include "core/cellgrid.h"
#include "entry/systemreihen.h"

namespace kavorin {

// What one reading leaves for the next: the last system bet read.
struct TippListeState {
    SystemBet bet;
};

// Reads the lines into g1 from row 1 on; layout 0 is "lottobay", any other "Bayern-Lotto"
// (which also removes lines from `lines`, so the memo can show the change). Every row
// the reading fills gets column 0 anew: the group label in a group's first row, else
// empty. Throws on the first failure, leaving what was written before:
//  - a row with fewer than 7 fields: ListIndexError for the first missing field
//    ("lottobay": the row count already covers the row; "Bayern-Lotto": the row count
//    is not set);
//  - a system number field that is no integer: ConvertError with the trimmed field;
//  - a system number line that is missing or empty, or too few numbers: RangeError,
//    raised when the choices are counted, after both number lines are converted (so a
//    conversion error in the Euro line comes before the range error of an empty main
//    line);
//  - a system too big (systemRowsEnd): RangeError, OverflowError or the German limit
//    message; nothing of that system is written.
void tippsAuslesen(int layout, std::vector<std::string>& lines, CellGrid& g1, TippListeState& state,
                   int maxRows = MaxEingabeRows);

void lottobayAuslesen(const std::vector<std::string>& lines, CellGrid& g1, TippListeState& state,
                      int maxRows = MaxEingabeRows);
void bayernLottoAuslesen(std::vector<std::string>& lines, CellGrid& g1);

// Removes the characters of code 0..32 at both ends.
std::string trimControls(const std::string& text);

// The entry window's example listings: M1's ("lottobay", 27 lines) and m2's.
const std::vector<std::string>& exampleListingM1();
const std::vector<std::string>& exampleListingM2();

}  // namespace kavorin
