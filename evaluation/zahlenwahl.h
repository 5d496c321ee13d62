#pragma once
// The selection of the number panel: at most 5 main numbers (1..50) and 2 Euro
// numbers (1..12). The 62 buttons are its views: a button shows its selected look
// exactly when isMainSelected / isEuroSelected says so for its number.
#include <string>

#include "core/numberset.h"
#include "core/records.h"

namespace kavorin {

// Highest main number; a button code above it is a Euro code (100 + n).
inline constexpr int MaxZahl = 50;
inline constexpr int MaxEuroZahl = 12;
// Button codes (the buttons' Tag): n for main number n, EuroCodeBase + n for Euro n.
inline constexpr int EuroCodeBase = 100;

inline constexpr const char* MsgFuenfGewaehlt = "Du hast bereits fünf Gewinnzahlen gewählt.";
inline constexpr const char* MsgZweiEuroGewaehlt = "Du hast bereits zwei Eurozahlen gewählt.";

enum class ToggleResult {
    Selected,    // the number was added
    Deselected,  // the number was removed (always allowed, also at the limit)
    Refused,     // the limit was reached; message holds the information text
    Ignored      // the code names no button (not 1..50 and not 101..112)
};

struct ToggleOutcome {
    ToggleResult result;
    bool euro = false;    // the code was a Euro code
    int number = 0;       // the main or Euro number (1..50 / 1..12)
    std::string message;  // non-empty only for Refused: show as information box
};

class Zahlenwahl {
public:
    const NumberSet& gewaehlt() const { return gewaehlt_; }
    const NumberSet& gewaehlt2() const { return gewaehlt2_; }
    // How many main (0..5) and Euro (0..2) numbers are selected.
    int ZahlAnz() const { return gewaehlt_.count(); }
    int ZahlAnz2() const { return gewaehlt2_.count(); }

    // Membership tests for the rows grid's colours; any int is fine (values outside
    // 0..255 are not selected).
    bool isMainSelected(int n) const { return gewaehlt_.contains(n); }
    bool isEuroSelected(int n) const { return gewaehlt2_.contains(n); }

    // Toggles the number with the button code a (BLotAuswerten): a in 1..MaxZahl is main
    // number a, a in 101..112 Euro number a - 100. Deselects a selected number;
    // selects an unselected one unless 5 main (2 Euro) numbers are already selected,
    // in which case nothing changes and the outcome carries MsgFuenfGewaehlt
    // (MsgZweiEuroGewaehlt). Any other code changes nothing (Ignored). The window
    // shows the message, refreshes the buttons' looks and repaints the rows grid in
    // every case.
    ToggleOutcome BLotAuswerten(int a);

    // Clears the main selection (BDel1Click) / the Euro selection (BDel2Click).
    void BDel1();
    void BDel2();

    // Shows a draw (coGZChange after its checks): clears both selections, then
    // toggles GZ[0..4] in stored order, then 100 + SZ[0..1]. A stored main value
    // outside 1..50 or Euro value outside 1..12 (possible only in a damaged draws
    // file) is skipped silently: it selects nothing and never another kind's number,
    // and no message is raised. A value repeated in the record toggles twice, as
    // stored.
    void showDraw(const TGewZahlen& rec);

private:
    NumberSet gewaehlt_;
    NumberSet gewaehlt2_;
};

}  // namespace kavorin
