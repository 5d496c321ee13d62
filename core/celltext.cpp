// Centring cell texts by leading blanks and placing aligned texts in a cell.
#include "core/celltext.h"

#include <cstdint>
#include <limits>

#include "core/errors.h"

namespace kavorin {

namespace {

// a / b rounded to the nearest whole number, an exact half to the even neighbour,
// computed on the exact rational value (no floating point).
std::int64_t roundHalfEvenDiv(std::int64_t a, std::int64_t b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    if (r < 0) {  // floor division, so that 0 <= r < b
        --q;
        r += b;
    }
    if (2 * r > b || (2 * r == b && q % 2 != 0)) ++q;
    return q;
}

// The pixel arithmetic runs in 32-bit signed integers; leaving that range is an overflow.
int checked32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw OverflowError();
    return static_cast<int>(v);
}

}  // namespace

std::string centreByBlanks(const std::string& t, int br, int num, int den, const TextMeasure& measure) {
    if (den == 0) throw RangeError();
    const std::int64_t b = roundHalfEvenDiv(std::int64_t{br} * num, den);
    const int w = t.empty() ? 0 : measure(t);
    const int d = checked32(2 * std::int64_t{measure(" ")});
    // A blank of no width gives no defined quotient; its rounding fails like any
    // out-of-range rounding.
    if (d == 0) throw RangeError();
    const std::int64_t n = roundHalfEvenDiv(checked32(b - w), d);
    if (n <= 0) return t;
    return std::string(static_cast<std::size_t>(n), ' ') + t;
}

std::string Zellepos(int r, int br, const TextMeasure& measure) {
    return centreByBlanks(std::to_string(r), br, 4, 5, measure);
}

std::string ZelleposString(const std::string& s, int br, const TextMeasure& measure) {
    return centreByBlanks(s, br, 7, 10, measure);
}

int Formats(TAlignment a) {
    switch (a) {
        case TAlignment::taLeftJustify:
            return 0;
        case TAlignment::taCenter:
            return 1;
        case TAlignment::taRightJustify:
            return 2;
    }
    return 0;
}

TextOrigin textOrigin(int left, int top, int right, int textWidth, int code) {
    const int y = top + 2;
    switch (code) {
        case 0:
            return {true, left + 2, y};
        case 1:
            return {true, left + (right - left - textWidth) / 2, y};  // truncates toward zero
        case 2:
            return {true, right - textWidth - 3, y};
        default:
            return {false, left, y};
    }
}

}  // namespace kavorin
