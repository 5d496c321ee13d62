#pragma once
// Lottery rules: prize classes, draw calendar, binomial coefficient.
#include <cstdint>
#include <functional>
#include <string>

#include "core/clock.h"

namespace kavorin {

struct HitPair {
    int X;  // main-number hits
    int Y;  // Euro-number hits
    bool operator==(const HitPair&) const = default;
};

// Indexed 1..12 (index 0 unused), in prize-class order.
extern const char* const QuoBez[13];
extern const HitPair QuoCalc[13];
extern const double StQuo[13];

// The class for (main hits 0..5, Euro hits 0..2): the class k with QuoCalc[k] equal to
// the pair, 0 for the pairs that win nothing. It is read for every pair of row and draw,
// so it is a table here rather than a search of QuoCalc.
inline constexpr std::uint8_t PrizeClassOf[6][3] = {
    {0, 0, 0}, {0, 0, 11}, {0, 12, 8}, {10, 9, 6}, {7, 5, 4}, {3, 2, 1},
};

// The class 1..12 for a pair of hits, or 0 when the pair wins nothing.
inline int prizeClass(int mainHits, int euroHits) {
    const bool inTable = static_cast<unsigned>(mainHits) <= 5 && static_cast<unsigned>(euroHits) <= 2;
    return inTable ? PrizeClassOf[mainHits][euroHits] : 0;
}

// Days from the draw on date d to the next one (3 after a Tuesday, else 4). With
// rr set, 0 instead when the next draw day has not begun by clock.now(), after
// confirm(message) has been called with the refusal text.
using ConfirmFn = std::function<void(const std::string&)>;
int NeuVer(double d, bool rr, const Clock& clock, const ConfirmFn& confirm);
int NeuVer(double d);  // rr = false

extern const char* const NeuVerRefusal;

// Binomial coefficient n over k, computed exactly as the program always has:
// RangeError for k < 0 or k > n (n = k excepted), OverflowError when n - k leaves the
// 32-bit range or a product leaves the signed 64-bit range.
std::int64_t NoverK(std::int32_t n, std::int32_t k);

}  // namespace kavorin
