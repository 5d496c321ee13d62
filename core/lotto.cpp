#include "core/lotto.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/format.h"

namespace kavorin {

const char* const QuoBez[13] = {"",  "5+2", "5+1", "5", "4+2", "4+1", "3+2",
                                "4", "2+2", "3+1", "3", "1+2", "2+1"};

// Also declared extern in the header, so it keeps external linkage; constexpr lets the
// lookup table of prizeClass be checked against it while compiling.
constexpr HitPair QuoCalc[13] = {{0, 0}, {5, 2}, {5, 1}, {5, 0}, {4, 2}, {4, 1}, {3, 2},
                                 {4, 0}, {2, 2}, {3, 1}, {3, 0}, {1, 2}, {2, 1}};

namespace {

// For every pair, the table must name the first class with that pair, or 0.
constexpr bool prizeTableMatches() {
    for (int m = 0; m <= 5; ++m) {
        for (int e = 0; e <= 2; ++e) {
            int first = 0;
            for (int k = 12; k >= 1; --k)
                if (QuoCalc[k] == HitPair{m, e}) first = k;
            if (PrizeClassOf[m][e] != first) return false;
        }
    }
    return true;
}
static_assert(prizeTableMatches(), "PrizeClassOf disagrees with QuoCalc");

}  // namespace

const double StQuo[13] = {0,      62927172.00, 601304.09, 150714.46, 4972.02, 310.75, 155.38,
                          110.49, 25.13,       20.13,     16.95,     12.67,   10.00};

const char* const NeuVerRefusal =
    "Deine hellseherischen Fähigkeiten imponieren mir. Bitte teile mir die künftigen "
    "Gewinnzahlen mit.";

namespace {

std::int64_t checkedProduct(const std::vector<std::int32_t>& factors) {
    std::int64_t p = 1;
    for (std::int32_t f : factors) {
        if (__builtin_mul_overflow(p, static_cast<std::int64_t>(f), &p)) throw OverflowError();
    }
    return p;
}

}  // namespace

// From a Tuesday the next draw is the Friday; from any other day it is 4 days on.
int NeuVer(double d) { return dayOfWeek(d) == 3 ? 3 : 4; }

int NeuVer(double d, bool rr, const Clock& clock, const ConfirmFn& confirm) {
    const int days = NeuVer(d);
    if (!rr) return days;
    if (d + days > clock.now()) {
        if (confirm) confirm(NeuVerRefusal);
        return 0;
    }
    return days;
}

std::int64_t NoverK(std::int32_t n, std::int32_t k) {
    if (n == k) return 1;
    const std::int64_t rest = std::int64_t{n} - k;
    if (rest < INT32_MIN || rest > INT32_MAX) throw OverflowError();
    if (k < 0 || k > n) throw RangeError();
    if (k == 0) return 1;
    const auto m = static_cast<std::int32_t>(std::min<std::int64_t>(k, rest));
    // C(n, m) >= C(2m, m) >= 2^m: from m = 63 on the numerator product cannot fit into
    // 64 bits, so fail at once instead of building and cancelling huge lists.
    if (m >= 63) throw OverflowError();

    std::vector<std::int32_t> num, den;
    for (std::int32_t i = 0; i < m; ++i) num.push_back(n - i);
    for (std::int32_t v = m; v >= 2; --v) den.push_back(v);

    // Each denominator is divided into the last numerator (in list order) that it
    // divides at that moment, if any.
    for (std::int32_t& dv : den) {
        for (auto it = num.rbegin(); it != num.rend(); ++it) {
            if (*it % dv == 0) {
                *it /= dv;
                dv = 1;
                break;
            }
        }
    }
    const std::int64_t p = checkedProduct(num);
    const std::int64_t q = checkedProduct(den);
    return p / q;  // q divides p exactly
}

}  // namespace kavorin
