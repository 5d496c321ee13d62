#pragma once
// Number, currency and date texts in the user's locale, and the conversions back.
#include <string>

namespace kavorin {

struct FormatSettings {
    std::string decimalSeparator = ",";
    std::string thousandSeparator = ".";
    // Pattern with dd, d, MM, M, yyyy, yy and literal separators, e.g. "dd.MM.yyyy".
    std::string shortDateFormat = "dd.MM.yyyy";
    std::string currencySymbol = "€";
    // Position of the symbol, as the Windows CurrencyFormat: 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €".
    int currencyFormat = 3;
    // Negative currency pattern as Windows NegCurrFormat (8 = "-1 €" in German).
    int negCurrencyFormat = 8;

    static FormatSettings german() { return FormatSettings{}; }
};

// "%.Nn": fixed decimals with thousands separators (62927172 -> "62.927.172,00").
// The value is first taken to 18 significant digits, then rounded at the last
// decimal shown with halves away from zero. Infinite values give "INF"/"-INF", NaN "NAN".
std::string formatN(double value, int decimals, const FormatSettings& fs);
// The same for a value computed in extended precision (products taken in 80 bits).
std::string formatNExtended(long double value, int decimals, const FormatSettings& fs);

// Currency with 2 decimals, at most 15 significant digits ("1.234,56 €").
std::string formatCurrency(double value, const FormatSettings& fs);
// The same for a value computed in extended precision.
std::string formatCurrencyExtended(long double value, const FormatSettings& fs);

// Shortest general form with at most 15 significant digits ("1,5", "1", "0,5").
std::string formatGeneral(double value, const FormatSettings& fs);

// Text to integer: optional leading blanks, optional sign, decimal digits with any
// leading zeros, or hexadecimal behind "$", "x"/"X" or "0x"/"0X" (the sign in front of
// those, "-$10" is -16). Anything else, or a value outside the signed 32-bit range, throws
// ConvertError::integer; hexadecimal texts too, so "$7FFFFFFF" is the highest and
// "$FFFFFFFF" or "0x80000000" are errors.
int strToInt(const std::string& text);
// The same rules, giving false instead of throwing.
bool tryStrToInt(const std::string& text, int& out);

// Text to float with the locale's decimal separator (blanks around it allowed,
// exponent allowed); a value beyond the double range becomes infinity.
// Anything else throws ConvertError::floating.
double strToFloat(const std::string& text, const FormatSettings& fs);

// A number text written with a decimal comma (as the lottery operator's pages give
// amounts) with the locale's decimal separator in place of every comma, so that
// strToFloat reads it back in that locale.
std::string withDecimalSeparator(const std::string& commaText, const FormatSettings& fs);

// Dates: day counts since 30 December 1899 (day 0); whole days for draw dates.
// The date part of a day count is the whole day at or below it. A date outside the
// years 1 to 9999 (or an invalid day or month for encodeDate) throws RangeError.
double encodeDate(int year, int month, int day);
void decodeDate(double dayCount, int& year, int& month, int& day);
// Sunday = 1, Monday = 2, ..., Saturday = 7, of the date part of d.
int dayOfWeek(double dayCount);
// The short date text ("02.01.2024").
std::string dateToStr(double dayCount, const FormatSettings& fs);
// Reads a date in the short date format (order of day, month and year and the separator
// taken from the pattern; blanks around the fields allowed; a two-digit year 00-49 is
// 20xx, 50-99 is 19xx); throws ConvertError::date.
double strToDate(const std::string& text, const FormatSettings& fs);

}  // namespace kavorin
