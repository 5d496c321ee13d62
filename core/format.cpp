#include "core/format.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/errors.h"

namespace kavorin {

namespace {

// A magnitude as decimal digits: 0.d1d2d3... x 10^exponent, so exponent is the number of
// digits in front of the decimal point. No leading or trailing zero digits; zero has none.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Every value is first taken to this many significant digits before it is rounded for
// display.
constexpr int kShownDigits = 18;

// |value| taken to `precision` significant digits. The C library converts the binary value
// exactly, so the digits do not depend on any earlier rounding; the text is parsed without
// relying on the locale's decimal point.
Decimal toDecimal(long double value, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, std::fabs(value));
    Decimal d;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

// Rounds at the given count of decimals, halves away from zero.
void roundAt(Decimal& d, int decimals) {
    const int keep = d.exponent + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            // Every kept digit was a nine (or none was kept): the value becomes 10^exponent.
            d.digits = "1";
            ++d.exponent;
        } else {
            ++d.digits.back();
        }
    }
    stripTrailingZeros(d);
}

char digitAt(const Decimal& d, int position) {
    if (position < 0 || position >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[position];
}

// Fixed-point text of the magnitude with digit groups of three.
std::string fixedText(const Decimal& d, int decimals, const std::string& thousands,
                      const std::string& point) {
    std::string text;
    const int integerDigits = std::max(d.exponent, 1);
    const int first = d.exponent > 0 ? 0 : d.exponent - 1;
    for (int i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) text += thousands;
        text += digitAt(d, first + i);
    }
    if (decimals > 0) {
        text += point;
        for (int i = 0; i < decimals; ++i) text += digitAt(d, d.exponent + i);
    }
    return text;
}

bool specialText(long double value, std::string& text) {
    if (std::isnan(value)) {
        text = "NAN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "INF" : "-INF";
    } else {
        return false;
    }
    return true;
}

// The general form: fixed point while the integer digits fit into the precision and the
// value is at least 0.00001, otherwise scientific ("1,5E20", "1E-7").
std::string generalText(long double value, int precision, const FormatSettings& fs) {
    std::string text;
    if (specialText(value, text)) return text;
    Decimal d = toDecimal(value, kShownDigits);
    roundAt(d, precision - d.exponent);
    if (d.digits.empty()) return "0";
    if (value < 0) text = "-";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -4) {
        text += d.digits[0];
        if (count > 1) text += fs.decimalSeparator + d.digits.substr(1);
        return text + "E" + std::to_string(d.exponent - 1);
    }
    return text + fixedText(d, std::max(count - d.exponent, 0), "", fs.decimalSeparator);
}

// Magnitude with thousands separators, or the general form when the integer digits do not
// fit into the precision. The value is rounded once, from its 18 digits, at the last
// decimal shown or at the last significant digit the precision allows, whichever comes
// first. `negative` tells whether a non-zero negative value remains.
std::string numberText(long double value, int precision, int decimals, const FormatSettings& fs,
                       bool& negative) {
    Decimal d = toDecimal(value, kShownDigits);
    roundAt(d, std::min(decimals, precision - d.exponent));
    negative = value < 0 && !d.digits.empty();
    if (d.exponent > precision) return generalText(std::fabs(value), precision, fs);
    return fixedText(d, decimals, fs.thousandSeparator, fs.decimalSeparator);
}

// The Windows currency patterns ('c' the symbol, 'n' the number): positive by
// currencyFormat 0..3, negative by negCurrencyFormat 0..15. Any other value takes the
// last positive pattern and the German negative one (8).
constexpr const char* kPositiveCurrency[4] = {"cn", "nc", "c n", "n c"};
constexpr const char* kNegativeCurrency[16] = {"(cn)", "-cn",  "c-n",   "cn-",  "(nc)", "-nc",
                                               "n-c",  "nc-",  "-n c",  "-c n", "n c-", "c n-",
                                               "c -n", "n- c", "(c n)", "(n c)"};

const char* currencyPattern(bool negative, const FormatSettings& fs) {
    if (negative) {
        const int f = fs.negCurrencyFormat;
        return f >= 0 && f < 16 ? kNegativeCurrency[f] : kNegativeCurrency[8];
    }
    const int f = fs.currencyFormat;
    return f >= 0 && f < 4 ? kPositiveCurrency[f] : kPositiveCurrency[3];
}

std::string withCurrency(const std::string& n, bool negative, const FormatSettings& fs) {
    std::string text;
    for (const char* p = currencyPattern(negative, fs); *p != '\0'; ++p) {
        if (*p == 'c') {
            text += fs.currencySymbol;
        } else if (*p == 'n') {
            text += n;
        } else {
            text += *p;
        }
    }
    return text;
}

}  // namespace

std::string formatNExtended(long double value, int decimals, const FormatSettings& fs) {
    std::string text;
    if (specialText(value, text)) return text;
    decimals = std::clamp(decimals, 0, 18);
    bool negative = false;
    text = numberText(value, kShownDigits, decimals, fs, negative);
    return negative ? "-" + text : text;
}

std::string formatN(double value, int decimals, const FormatSettings& fs) {
    return formatNExtended(value, decimals, fs);
}

std::string formatCurrencyExtended(long double value, const FormatSettings& fs) {
    std::string text;
    if (specialText(value, text)) return text;
    bool negative = false;
    text = numberText(value, 15, 2, fs, negative);
    return withCurrency(text, negative, fs);
}

std::string formatCurrency(double value, const FormatSettings& fs) {
    return formatCurrencyExtended(value, fs);
}

std::string formatGeneral(double value, const FormatSettings& fs) { return generalText(value, 15, fs); }

bool tryStrToInt(const std::string& text, int& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n) return false;
    // Decimal and hexadecimal texts alike must fit the signed range: "$FFFFFFFF" is no
    // integer, "-$80000000" is the lowest one.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        if (magnitude > limit) return false;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    out = static_cast<std::int32_t>(bits);
    return true;
}

int strToInt(const std::string& text) {
    int value = 0;
    if (!tryStrToInt(text, value)) throw ConvertError::integer(text);
    return value;
}

namespace {

std::size_t skipDigits(const std::string& text, std::size_t i, std::size_t end, std::string& out) {
    while (i < end && text[i] >= '0' && text[i] <= '9') out += text[i++];
    return i;
}

// Rewrites a float text of the locale into the C form, or gives false.
bool toCFloatText(const std::string& text, const FormatSettings& fs, std::string& c) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    if (i < end && (text[i] == '+' || text[i] == '-')) c += text[i++];
    const std::size_t before = c.size();
    i = skipDigits(text, i, end, c);
    std::size_t digits = c.size() - before;
    const std::string& point = fs.decimalSeparator;
    if (!point.empty() && end - i >= point.size() && text.compare(i, point.size(), point) == 0) {
        c += '.';
        i = skipDigits(text, i + point.size(), end, c);
        digits = c.size() - before - 1;
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        c += 'e';
        if (++i < end && (text[i] == '+' || text[i] == '-')) c += text[i++];
        const std::size_t expStart = c.size();
        i = skipDigits(text, i, end, c);
        if (c.size() == expStart) return false;
    }
    return i == end;
}

}  // namespace

double strToFloat(const std::string& text, const FormatSettings& fs) {
    std::string c;
    if (!toCFloatText(text, fs, c)) throw ConvertError::floating(text);
    // The C locale keeps the parse independent of the process locale; a value beyond the
    // double range comes back as infinity.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(c.c_str(), nullptr, cLocale);
}

std::string withDecimalSeparator(const std::string& commaText, const FormatSettings& fs) {
    std::string text;
    text.reserve(commaText.size());
    for (const char c : commaText) {
        if (c == ',') {
            text += fs.decimalSeparator;
        } else {
            text += c;
        }
    }
    return text;
}

namespace {

constexpr long long kMinDay = -693593;  // 1 January 0001
constexpr long long kMaxDay = 2958465;  // 31 December 9999

// Day count since 1 January 1970 of a date in the proleptic Gregorian calendar.
long long daysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Day count of 30 December 1899 since 1 January 1970.
constexpr long long kEpochOffset = -25569;

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool validDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

// The whole day of a day count (the date part of a negative count lies below it too).
long long datePart(double dayCount) {
    if (!std::isfinite(dayCount)) throw RangeError();
    const double whole = std::floor(dayCount);
    if (whole < kMinDay || whole > kMaxDay) throw RangeError();
    return static_cast<long long>(whole);
}

bool isPatternLetter(char c) { return c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

double encodeDate(int year, int month, int day) {
    if (!validDate(year, month, day)) throw RangeError();
    return static_cast<double>(daysFromCivil(year, month, day) - kEpochOffset);
}

void decodeDate(double dayCount, int& year, int& month, int& day) {
    civilFromDays(datePart(dayCount) + kEpochOffset, year, month, day);
}

int dayOfWeek(double dayCount) {
    // Day 0, 30 December 1899, was a Saturday (7).
    const long long rest = (datePart(dayCount) + 6) % 7;
    return static_cast<int>((rest + 7) % 7) + 1;
}

std::string dateToStr(double dayCount, const FormatSettings& fs) {
    int year = 0, month = 0, day = 0;
    decodeDate(dayCount, year, month, day);
    const std::string& pattern = fs.shortDateFormat;
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {  // quoted literal text
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            text += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!isPatternLetter(c)) {
            text += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && lowerAscii(pattern[i + run]) == lowerAscii(c)) ++run;
        const char kind = lowerAscii(c);
        if (kind == 'd') text += padded(day, run >= 2 ? 2 : 1);
        if (kind == 'm') text += padded(month, run >= 2 ? 2 : 1);
        if (kind == 'y') text += run <= 2 ? padded(year % 100, 2) : padded(year, 4);
        i += run;
    }
    return text;
}

namespace {

// Order of day, month and year ("dmy", "mdy", "ymd") and the separator between the fields
// of a short date pattern.
void dateOrder(const std::string& pattern, std::string& order, std::string& separator) {
    order.clear();
    separator.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char kind = lowerAscii(pattern[i]);
        if (isPatternLetter(pattern[i])) {
            if (order.find(kind) == std::string::npos) order += kind;
        } else if (order.size() == 1 && pattern[i] != ' ' && pattern[i] != '\'' && pattern[i] != '"') {
            separator += pattern[i];
        }
    }
    if (order.size() != 3) order = "dmy";
    if (separator.empty()) separator = ".";
}

void skipBlanks(const std::string& text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

bool readNumber(const std::string& text, std::size_t& i, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 5) {
        value = value * 10 + (text[i++] - '0');
        ++digits;
    }
    return digits >= 1 && digits <= 4;
}

}  // namespace

double strToDate(const std::string& text, const FormatSettings& fs) {
    std::string order, separator;
    dateOrder(fs.shortDateFormat, order, separator);
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int field = 0; field < 3; ++field) {
        skipBlanks(text, i);
        if (field > 0) {
            if (text.compare(i, separator.size(), separator) != 0) throw ConvertError::date(text);
            i += separator.size();
            skipBlanks(text, i);
        }
        if (!readNumber(text, i, values[field], digits[field])) throw ConvertError::date(text);
    }
    skipBlanks(text, i);
    if (i != text.size()) throw ConvertError::date(text);
    int year = 0, month = 0, day = 0;
    for (int field = 0; field < 3; ++field) {
        if (order[field] == 'd') day = values[field];
        if (order[field] == 'm') month = values[field];
        if (order[field] == 'y') {
            year = values[field];
            // Two-digit years: 00 to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999.
            if (digits[field] <= 2) year += year < 50 ? 2000 : 1900;
        }
    }
    if (!validDate(year, month, day)) throw ConvertError::date(text);
    return encodeDate(year, month, day);
}

}  // namespace kavorin
