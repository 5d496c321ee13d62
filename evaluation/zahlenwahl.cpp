#include "evaluation/zahlenwahl.h"

namespace kavorin {

ToggleOutcome Zahlenwahl::BLotAuswerten(int a) {
    if (a >= 1 && a <= MaxZahl) {
        if (gewaehlt_.contains(a)) {
            gewaehlt_.remove(a);
            --ZahlAnz_;
            return {ToggleResult::Deselected, false, a, {}};
        }
        if (ZahlAnz_ >= 5) return {ToggleResult::Refused, false, a, MsgFuenfGewaehlt};
        ++ZahlAnz_;
        gewaehlt_.add(a);
        return {ToggleResult::Selected, false, a, {}};
    }
    const int e = a - EuroCodeBase;
    if (e >= 1 && e <= MaxEuroZahl) {
        if (gewaehlt2_.contains(e)) {
            gewaehlt2_.remove(e);
            --ZahlAnz2_;
            return {ToggleResult::Deselected, true, e, {}};
        }
        if (ZahlAnz2_ >= 2) return {ToggleResult::Refused, true, e, MsgZweiEuroGewaehlt};
        gewaehlt2_.add(e);
        ++ZahlAnz2_;
        return {ToggleResult::Selected, true, e, {}};
    }
    return {ToggleResult::Ignored, false, 0, {}};
}

void Zahlenwahl::BDel1() {
    gewaehlt_.clear();
    ZahlAnz_ = 0;
}

void Zahlenwahl::BDel2() {
    gewaehlt2_.clear();
    ZahlAnz2_ = 0;
}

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
