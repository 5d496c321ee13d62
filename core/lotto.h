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

// The class 1..12 for a pair of hits, or 0 when the pair wins nothing.
int prizeClass(int mainHits, int euroHits);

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
