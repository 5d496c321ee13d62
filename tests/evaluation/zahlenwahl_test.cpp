// The number panel's selection: toggling within the limits, clearing, showing a draw.
#include "evaluation/zahlenwahl.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kavorin {
namespace {

// Lists the selected main numbers by asking about every value from 0 to 255, so a selection
// outside 1 to 50 would show too.
std::vector<int> mainNumbers(const Zahlenwahl& w) {
    std::vector<int> v;
    for (int n = 0; n <= 255; ++n)
        if (w.isMainSelected(n)) v.push_back(n);
    return v;
}
std::vector<int> euroNumbers(const Zahlenwahl& w) {
    std::vector<int> v;
    for (int n = 0; n <= 255; ++n)
        if (w.isEuroSelected(n)) v.push_back(n);
    return v;
}

TEST(Zahlenwahl, limitsRefuseAFurtherNumberWithTheirMessage) {
    Zahlenwahl w;
    // Codes 1 to 50 toggle main numbers and codes 101 to 112 the euro numbers 1 to 12, as 112 and
    // 101 come back as 12 and 1.
    for (int n : {7, 1, 50, 23, 9}) EXPECT_EQ(w.BLotAuswerten(n).result, ToggleResult::Selected);
    for (int e : {112, 101}) EXPECT_EQ(w.BLotAuswerten(e).result, ToggleResult::Selected);

    // Five main and two euro numbers are the limits; a further one is refused with a message, and
    // a refused euro code has its euro flag set.
    const ToggleOutcome sixth = w.BLotAuswerten(2);
    EXPECT_EQ(sixth.result, ToggleResult::Refused);
    EXPECT_EQ(sixth.message, "Du hast bereits fünf Gewinnzahlen gewählt.");
    const ToggleOutcome third = w.BLotAuswerten(105);
    EXPECT_EQ(third.result, ToggleResult::Refused);
    EXPECT_TRUE(third.euro);
    EXPECT_EQ(third.message, "Du hast bereits zwei Eurozahlen gewählt.");

    EXPECT_EQ(mainNumbers(w), (std::vector<int>{1, 7, 9, 23, 50}));
    EXPECT_EQ(euroNumbers(w), (std::vector<int>{1, 12}));
    EXPECT_EQ(w.ZahlAnz(), 5);
    EXPECT_EQ(w.ZahlAnz2(), 2);

    // At the limit a selected number is deselected without a message.
    const ToggleOutcome off = w.BLotAuswerten(50);
    EXPECT_EQ(off.result, ToggleResult::Deselected);
    EXPECT_TRUE(off.message.empty());
    EXPECT_EQ(w.ZahlAnz(), 4);
    // Below the limit again, a new main number is taken.
    EXPECT_EQ(w.BLotAuswerten(2).result, ToggleResult::Selected);
}

TEST(Zahlenwahl, mainAndEuroLimitsAreIndependent) {
    Zahlenwahl w;
    w.BLotAuswerten(101);
    w.BLotAuswerten(102);
    // Main numbers are still taken while the euro numbers are full, and the euro limit still holds
    // afterwards.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(w.BLotAuswerten(n).result, ToggleResult::Selected);
    EXPECT_EQ(w.BLotAuswerten(103).result, ToggleResult::Refused);
}

TEST(Zahlenwahl, codesNamingNoButtonAreIgnored) {
    Zahlenwahl w;
    constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // Codes outside both ranges, 0, 51, 100 and 113 among them, as well as the int extremes,
    // change nothing.
    for (int code : {0, -1, 51, 100, 113, 300, lowest, highest}) {
        EXPECT_EQ(w.BLotAuswerten(code).result, ToggleResult::Ignored) << code;
    }
    EXPECT_TRUE(mainNumbers(w).empty());
    EXPECT_TRUE(euroNumbers(w).empty());
}

TEST(Zahlenwahl, clearButtonsClearOnlyTheirKind) {
    Zahlenwahl w;
    // Main 3 and 4 and euro 3 and 4, so each clear can be seen to leave the other kind alone.
    for (int c : {3, 4, 103, 104}) w.BLotAuswerten(c);
    w.BDel1();
    EXPECT_TRUE(mainNumbers(w).empty());
    EXPECT_EQ(w.ZahlAnz(), 0);
    EXPECT_EQ(euroNumbers(w), (std::vector<int>{3, 4}));
    w.BDel2();
    EXPECT_TRUE(euroNumbers(w).empty());
    EXPECT_EQ(w.ZahlAnz2(), 0);
}

TEST(Zahlenwahl, showDraw_replacesSelectionByTheDrawsNumbers) {
    Zahlenwahl w;
    // A selection of both kinds made beforehand, which showDraw must replace, not add to.
    for (int c : {1, 2, 3, 4, 5, 111, 112}) w.BLotAuswerten(c);
    TGewZahlen rec{};
    const std::uint8_t gz[5] = {3, 11, 24, 38, 47};
    std::copy(gz, gz + 5, rec.GZ);
    rec.SZ[0] = 2;
    rec.SZ[1] = 9;
    w.showDraw(rec);
    EXPECT_EQ(mainNumbers(w), (std::vector<int>{3, 11, 24, 38, 47}));
    EXPECT_EQ(euroNumbers(w), (std::vector<int>{2, 9}));
    EXPECT_EQ(w.ZahlAnz(), 5);
    EXPECT_EQ(w.ZahlAnz2(), 2);
}

TEST(Zahlenwahl, showDraw_damagedValuesSelectNothingOfAnyKind) {
    Zahlenwahl w;
    TGewZahlen rec{};
    // Only GZ values from 1 to 50 become main numbers, and euro numbers come only from SZ and only
    // from 1 to 12, so 13 and 0 are dropped as well.
    const std::uint8_t gz[5] = {101, 0, 51, 112, 7};  // 101 and 112 must not light Euro 1 and 12
    std::copy(gz, gz + 5, rec.GZ);
    rec.SZ[0] = 13;
    rec.SZ[1] = 0;
    w.showDraw(rec);
    EXPECT_EQ(mainNumbers(w), (std::vector<int>{7}));
    EXPECT_TRUE(euroNumbers(w).empty());
    EXPECT_EQ(w.ZahlAnz(), 1);
    EXPECT_EQ(w.ZahlAnz2(), 0);
}

}  // namespace
}  // namespace kavorin
