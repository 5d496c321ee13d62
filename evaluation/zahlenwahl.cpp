#include "evaluation/zahlenwahl.h"

namespace kavorin {

namespace {

// Toggles n in one kind's selection of at most `limit` numbers.
ToggleOutcome toggle(NumberSet& selected, int n, int limit, bool euro, const char* refusal) {
    if (selected.contains(n)) {
        selected.remove(n);
        return {ToggleResult::Deselected, euro, n, {}};
    }
    if (selected.count() >= limit) return {ToggleResult::Refused, euro, n, refusal};
    selected.add(n);
    return {ToggleResult::Selected, euro, n, {}};
}

}  // namespace

ToggleOutcome Zahlenwahl::BLotAuswerten(int a) {
    if (a >= 1 && a <= MaxZahl) return toggle(gewaehlt_, a, 5, false, MsgFuenfGewaehlt);
    // Compared before subtracting, so that no code can overflow.
    if (a > EuroCodeBase && a <= EuroCodeBase + MaxEuroZahl)
        return toggle(gewaehlt2_, a - EuroCodeBase, 2, true, MsgZweiEuroGewaehlt);
    return {ToggleResult::Ignored, false, 0, {}};
}

void Zahlenwahl::BDel1() { gewaehlt_.clear(); }

void Zahlenwahl::BDel2() { gewaehlt2_.clear(); }

void Zahlenwahl::showDraw(const TGewZahlen& rec) {
    BDel1();
    BDel2();
    // Only values that name a button of their own kind are toggled; a damaged record
    // must not light another kind's button (a main 101 would otherwise be Euro 1).
    for (std::uint8_t z : rec.GZ) {
        if (z >= 1 && z <= MaxZahl) BLotAuswerten(z);
    }
    for (std::uint8_t z : rec.SZ) {
        if (z >= 1 && z <= MaxEuroZahl) BLotAuswerten(EuroCodeBase + z);
    }
}

}  // namespace kavorin
