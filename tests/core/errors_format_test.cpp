/*
 * Checks the German messages and kinds of the error types, the German number formatting, the
 * text-to-number conversions and the day-count date functions against fixed cases. Every format
 * and parse call takes the settings built once by FormatSettings::german(). Tests that need
 * another separator, currency layout or date pattern copy those settings and change a single
 * field. Expected failures are either RangeError or ConvertError. A ConvertError message quotes
 * the input text unchanged, blanks and all.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/format.h"

namespace kavorin {
namespace {

// Shared by all tests and never changed; a variant is always a local copy.
const FormatSettings de = FormatSettings::german();
constexpr double inf = std::numeric_limits<double>::infinity();

// The error is held by value as the base KavorinError, so each derived object is sliced into a
// base copy. The test therefore proves that what() and kind() answer from the base part alone.
struct MessageCase {
    KavorinError error;
    ErrorKind kind;
    const char* text;
};

// The list index text names the list as empty when the count is 0, and otherwise gives the range
// 0..count-1. The optional third argument replaces the class name. cannotCreate quotes the path
// but cannotOpen does not. No text ends in a full stop; standardErrorText adds it.
TEST(Errors, MessagesAreTheGermanTexts) {
    const MessageCase cases[] = {
        {RangeError(), ErrorKind::Range, "Fehler bei Bereichsprüfung"},
        {OverflowError(), ErrorKind::Overflow, "Integerüberlauf"},
        {ConvertError::integer("5x"), ErrorKind::Conversion, "'5x' ist kein gültiger Integerwert"},
        {ConvertError::floating("a"), ErrorKind::Conversion, "'a' ist kein gültiger Gleitkommawert"},
        {ConvertError::date("32.01.2024"), ErrorKind::Conversion, "'32.01.2024' ist kein gültiges Datum"},
        {ListIndexError(5, 0), ErrorKind::ListIndex,
         "Listenindex außerhalb des gültigen Bereichs (5). TStringList ist leer"},
        {ListIndexError(7, 3), ErrorKind::ListIndex,
         "Listenindex außerhalb des gültigen Bereichs (7). TStringList-Bereich ist 0..2"},
        {ListIndexError(-1, 1, "TStrings"), ErrorKind::ListIndex,
         "Listenindex außerhalb des gültigen Bereichs (-1). TStrings-Bereich ist 0..0"},
        {FileError::cannotOpen("/d/a.kvrow", ENOENT), ErrorKind::File,
         "Datei /d/a.kvrow kann nicht geöffnet werden. Datei nicht gefunden"},
        {FileError::cannotCreate("/d/a.kvrow", EACCES), ErrorKind::File,
         "Datei \"/d/a.kvrow\" kann nicht erstellt werden. Dateizugriff verweigert"},
        {FileError::cannotWrite("/d/optionen.ini"), ErrorKind::File,
         "In /d/optionen.ini kann nicht geschrieben werden"},
        {FileError::io(ENOSPC), ErrorKind::File, "Nicht genügend Speicherplatz auf dem Datenträger"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.what(), std::string(c.text));
        EXPECT_EQ(c.error.kind(), c.kind) << c.text;
    }
}

// Several errno codes share one text. A code with no text of its own, such as EIO or EFBIG, gives
// "E/A-Fehler " followed by its number.
TEST(Errors, SystemErrorTexts) {
    EXPECT_EQ(systemErrorText(ENOENT), "Datei nicht gefunden");
    for (int err : {EACCES, EPERM, EROFS, EISDIR}) EXPECT_EQ(systemErrorText(err), "Dateizugriff verweigert");
    EXPECT_EQ(systemErrorText(ENOSPC), "Nicht genügend Speicherplatz auf dem Datenträger");
    EXPECT_EQ(systemErrorText(EIO), "E/A-Fehler " + std::to_string(EIO));
    EXPECT_EQ(FileError::io(EFBIG).what(), "E/A-Fehler " + std::to_string(EFBIG));
}

// The stop is added only when the last character's code lies above that of '.' (0x2E). A text
// already ending in '.' is not doubled, since equal is not above. The last character is taken from
// UTF-8 as a whole, so 'ü' and '€' count as single characters above the stop. An empty text stays
// empty.
TEST(Errors, FullStopOnlyAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Integerüberlauf", "Integerüberlauf."},
        {"Schon mit Punkt.", "Schon mit Punkt."},
        {"Bereich ist 0..2", "Bereich ist 0..2."},  // '2' lies above '.'
        {"Klammer (5)", "Klammer (5)"},             // ')' lies below '.'
        {"Achtung!", "Achtung!"},
        {"Strich-", "Strich-"},   // '-' is 0x2D
        {"Pfad/", "Pfad/."},      // '/' is 0x2F
        {"Müßig ü", "Müßig ü."},  // last character decoded from UTF-8
        {"Preis €", "Preis €."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(standardErrorText(c.message), c.shown) << c.message;
}

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

TEST(FormatN, FixedDecimalsWithGroupsRoundedHalfAwayFromZero) {
    const NumberCase cases[] = {
        {62927172, 2, "62.927.172,00"},
        {601304.09, 2, "601.304,09"},
        {150714.46, 2, "150.714,46"},
        {0.5, 1, "0,5"},
        {6, 1, "6,0"},
        {0.125, 2, "0,13"},
        {-0.125, 2, "-0,13"},
        {4709.826875, 2, "4.709,83"},
        {1234567.891, 2, "1.234.567,89"},
        {-1234.5, 2, "-1.234,50"},
        {999.999, 2, "1.000,00"},
        {9.995, 3, "9,995"},
        {0.005, 2, "0,01"},
        {0.0049, 2, "0,00"},
        {0, 2, "0,00"},
        {-0.001, 2, "0,00"},  // no minus sign in front of a zero
        {1234, 0, "1.234"},
        {999, 0, "999"},
        {2.5, 0, "3"},
        // 2.675 is stored as 2.67499999999999982...: 18 digits keep it below the half.
        {2.675, 2, "2,67"},
        {inf, 2, "INF"},
        {-inf, 2, "-INF"},
        {std::nan(""), 2, "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatN(c.value, c.decimals, de), c.text) << c.value;
}

TEST(FormatN, ValueIsFirstTakenTo18SignificantDigits) {
    // Just below 0.125 by about 1e-20: exact rounding gives 0,12, but at 18 digits the
    // value is 0.125000000000000000 and rounds up.
    const long double justBelow = 0.125L - 1e-20L;
    // Guards the case below: if long double had no more precision than double, justBelow would
    // equal 0.125 and the test would prove nothing.
    ASSERT_LT(justBelow, 0.125L);
    EXPECT_EQ(formatNExtended(justBelow, 2, de), "0,13");
    // Thirteen nines keep this value below the half even at 18 digits, so it rounds down.
    EXPECT_EQ(formatNExtended(0.1249999999999L, 2, de), "0,12");
    // The share of an evaluation: 150714.46 x 0.03125 taken in extended precision.
    EXPECT_EQ(formatNExtended(150714.46L * 0.03125L, 2, de), "4.709,83");
}

// The amount always gets two decimals and at most 15 significant digits. For example,
// 12345678901234.56 has 16 digits, rounds to 12345678901234.6 and is shown as ...234,60. With the
// German layout the symbol follows after a blank. Infinity and NaN get no symbol.
TEST(FormatCurrency, TwoDecimalsAtMostFifteenDigitsAndSymbol) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.56, "1.234,56 €"},
        {0, "0,00 €"},
        {-1234.56, "-1.234,56 €"},
        // 2.67499999999999982 at 18 digits: one rounding at the second decimal, not a
        // rounding to 15 digits first (which would make it 2.67500000000000 and 2,68).
        {2.675, "2,67 €"},
        {12345678901234.56, "12.345.678.901.234,60 €"},  // the 15th digit is the last shown
        {62927172, "62.927.172,00 €"},
        {-0.001, "0,00 €"},
        {inf, "INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatCurrency(c.value, de), c.text) << c.value;

    // Only the symbol and the two layout codes change, so the decimal separator stays ','. Layout
    // 0 puts the symbol in front with no blank, and negative layout 0 encloses the amount in
    // parentheses.
    FormatSettings us = de;
    us.currencySymbol = "$";
    us.currencyFormat = 0;
    us.negCurrencyFormat = 0;
    EXPECT_EQ(formatCurrency(5, us), "$5,00");
    EXPECT_EQ(formatCurrency(-5, us), "($5,00)");
}

// Trailing zeros are dropped, so 0.1 + 0.2 (0.30000000000000004) gives 0,3 at 15 digits. An
// exponent is used from 1e15 upward, where the integer part has more than 15 digits, and below
// 1e-5. It is written as E with no plus sign and no leading zeros.
TEST(FormatGeneral, ShortestFormWithFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1,5"},
        {1, "1"},
        {0.5, "0,5"},
        {6, "6"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1.5e20, "1,5E20"},
        // 9.48127120544641499577... is 9.48127120544641500 at 18 digits, so the 15th
        // digit rounds up.
        {9.481271205446415, "9,48127120544642"},
        {inf, "INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value, de), c.text) << c.value;
}

// Accepted forms are leading blanks, a sign, leading zeros, and the hex prefixes $, 0x, 0X, x and
// X with digits in either case. The sign comes before the prefix. The full signed 32-bit range is
// accepted in both bases, and tryStrToInt must agree with strToInt on every case.
TEST(StrToInt, AcceptedTexts) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"5", 5},
        {" 05", 5},
        {"0005", 5},
        {"-12", -12},
        {"+7", 7},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"x1F", 31},
        {"-X10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"0x7fffffff", 2147483647},
        {"-$1", -1},
        {"-$80000000", -2147483647 - 1},
        {"-0x80000000", -2147483647 - 1},
        {"00000000000000000001", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;
        int out = 0;
        EXPECT_TRUE(tryStrToInt(c.text, out));
        EXPECT_EQ(out, c.value);
    }
}

// Hexadecimal texts beyond the signed range are errors like decimal ones, not the
// 32-bit pattern of a negative number.
TEST(StrToInt, RejectedTextsNameTheOriginalText) {
    // The rejected texts include trailing blanks, a blank after the sign, a prefix with no digits,
    // and a prefix after a 0 or doubled. They also include values outside the signed range in
    // either base, such as $FFFFFFFF, which is not taken as -1, and -$80000001.
    for (const char* text :
         {"5x",  "",           " ",           "5 ",         "- 5",       "1,5",        "$",         "0x",
          "$1G", "2147483648", "-2147483649", "$100000000", "abc",       "0$1",        "xx1",       "0x$1",
          "$x1", "$FFFFFFFF",  "x80000000",   "0xFFFFFFFF", "$80000000", "-$80000001", "-$FFFFFFFF"}) {
        // Set to a marker value first, so a failed tryStrToInt is seen to leave out unchanged.
        int out = 42;
        EXPECT_FALSE(tryStrToInt(text, out)) << text;
        EXPECT_EQ(out, 42);
        try {
            strToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}

// The decimal separator comes from the settings, and blanks around the number are allowed. Digits
// may be missing on one side of the separator, as in ",5" and "+3,". An exponent takes e or E with
// a sign. A value beyond the double range becomes an infinity instead of an error.
TEST(StrToFloat, AcceptedTexts) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2,5", 2.5}, {" 2,5 ", 2.5}, {"48", 48},     {"-1,25E2", -125}, {"1e-2", 0.01},
        {",5", 0.5},  {"+3,", 3},     {"1E400", inf}, {"-1E400", -inf},  {"0,03125", 0.03125},
    };
    for (const auto& c : cases) EXPECT_EQ(strToFloat(c.text, de), c.value) << c.text;

    FormatSettings point = de;
    point.decimalSeparator = ".";
    EXPECT_EQ(strToFloat("2.5", point), 2.5);
}

// The '.' that formatN uses for groups is never read back, not even when well placed as in
// "1.234". An exponent with no digits is refused. So is the text "INF", even though formatN writes
// it, and a blank inside the number.
TEST(StrToFloat, RejectedTextsNameTheOriginalText) {
    for (const char* text : {"", " ", "2.5", "abc", "1E", "1E+", "1,2,3", "1.000,5", "1.234,5", "1.234", "E5",
                             "+", ",", "5x", "INF", "1 000"}) {
        try {
            strToFloat(text, de);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
        }
    }
}

// Day 0 is 30 Dec 1899. Counting on, 1 Jan 1900 is day 2 and 28 Feb 1900 is day 60, so 1 Mar 1900
// is day 61: 1900 has no 29 February, and neither does 2100.
TEST(Dates, DayCountsAndWeekdays) {
    EXPECT_EQ(encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(encodeDate(1899, 12, 29), -1);
    EXPECT_EQ(encodeDate(1900, 3, 1), 61);
    EXPECT_EQ(encodeDate(2024, 1, 2), 45293);
    EXPECT_EQ(encodeDate(2024, 3, 1) - encodeDate(2024, 2, 28), 2);  // leap year
    EXPECT_EQ(encodeDate(2100, 3, 1) - encodeDate(2100, 2, 28), 1);  // no leap year

    // Weekdays run from 1 for Sunday to 7 for Saturday. The fraction is the time of day. For a
    // negative count the date part is rounded down, so -0.5 falls on day -1.
    const struct {
        double day;
        int weekday;
    } weekdays[] = {
        {0, 7},         // Saturday 30 Dec 1899
        {-1, 6},        // Friday
        {-0.5, 6},      // the date part of a negative count lies below it
        {45293, 3},     // Tuesday 2 Jan 2024
        {45296, 6},     // Friday 5 Jan 2024
        {45292.75, 2},  // Monday evening
        {45298, 1},     // Sunday
    };
    for (const auto& w : weekdays) EXPECT_EQ(dayOfWeek(w.day), w.weekday) << w.day;
}

TEST(Dates, DecodeRoundTripsEveryYear) {
    // A step of 97 days gives each year at least three samples from year 1 to 9999. ASSERT stops
    // the loop at the first date that fails to round-trip.
    for (double day = encodeDate(1, 1, 1); day <= encodeDate(9999, 12, 31); day += 97) {
        int y = 0, m = 0, d = 0;
        decodeDate(day, y, m, d);
        ASSERT_EQ(encodeDate(y, m, d), day) << y << "-" << m << "-" << d;
        ASSERT_EQ(strToDate(dateToStr(day, de), de), day);
    }
    int y = 0, m = 0, d = 0;
    // The time of day is ignored. -0.25 is rounded down to day -1, which is 29 Dec 1899.
    decodeDate(45293.9, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240102);
    decodeDate(-0.25, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
}

// Impossible dates are refused: 29 February in a common year, month 13 and year 0. So are day
// counts that are NaN, infinite or far beyond 9999.
TEST(Dates, InvalidDatesAreRangeErrors) {
    EXPECT_THROW(encodeDate(2023, 2, 29), RangeError);
    EXPECT_THROW(encodeDate(2024, 13, 1), RangeError);
    EXPECT_THROW(encodeDate(0, 1, 1), RangeError);
    int y = 0, m = 0, d = 0;
    EXPECT_THROW(decodeDate(std::nan(""), y, m, d), RangeError);
    EXPECT_THROW(decodeDate(1e12, y, m, d), RangeError);
    EXPECT_THROW(dateToStr(inf, de), RangeError);
}

// Day 45293 is 2 Jan 2024. The pattern sets one or two digits for day and month, two or four
// digits for the year, and the separator.
TEST(Dates, TextInTheShortDatePattern) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"dd.MM.yyyy", "02.01.2024"},
        {"d.M.yy", "2.1.24"},
        {"yyyy-MM-dd", "2024-01-02"},
        {"MM/dd/yyyy", "01/02/2024"},
    };
    for (const auto& c : cases) {
        FormatSettings fs = de;
        fs.shortDateFormat = c.pattern;
        EXPECT_EQ(dateToStr(45293, fs), c.text) << c.pattern;
    }
}

// The order of day, month and year and the separator come from the pattern, but not the digit
// counts: "2.1.2024" passes under dd.MM. Two-digit years land in a century, so "24" is read as
// 2024 and "99" as 1999 (day 36524). Under M.d.yyyy, "02.01" means 1 February.
TEST(Dates, StrToDateReadsThePatternsOrderAndSeparator) {
    const struct {
        const char* pattern;
        const char* text;
        double day;
    } cases[] = {
        {"dd.MM.yyyy", "02.01.2024", 45293},   {"dd.MM.yyyy", "2.1.2024", 45293},
        {"dd.MM.yyyy", " 02.01.2024 ", 45293}, {"dd.MM.yyyy", "02.01.24", 45293},
        {"dd.MM.yyyy", "29.02.2024", 45351},   {"dd.MM.yyyy", "30.12.99", 36524},
        {"M.d.yyyy", "02.01.2024", 45323},  // 1 February 2024
        {"MM/dd/yyyy", "01/02/2024", 45293},   {"yyyy-MM-dd", "2024-01-02", 45293},
    };
    for (const auto& c : cases) {
        FormatSettings fs = de;
        fs.shortDateFormat = c.pattern;
        EXPECT_EQ(strToDate(c.text, fs), c.day) << c.pattern << " " << c.text;
    }
}

// Refused texts include missing parts, text after the year, days a month lacks, day or month 0 or
// month 13, a separator other than the pattern's, a doubled separator and a five-digit year.
TEST(Dates, StrToDateRejectsGarbage) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"dd.MM.yyyy", ""},
        {"dd.MM.yyyy", "abc"},
        {"dd.MM.yyyy", "02.01"},
        {"dd.MM.yyyy", "02.01.2024x"},
        {"dd.MM.yyyy", "29.02.2023"},
        {"dd.MM.yyyy", "31.04.2024"},
        {"dd.MM.yyyy", "00.01.2024"},
        {"dd.MM.yyyy", "02.13.2024"},
        {"dd.MM.yyyy", "02/01/2024"},
        {"dd.MM.yyyy", "02.01.20245"},
        {"dd.MM.yyyy", "02..01.2024"},
        {"MM/dd/yyyy", "02.01.2024"},
    };
    for (const auto& c : cases) {
        FormatSettings fs = de;
        fs.shortDateFormat = c.pattern;
        try {
            strToDate(c.text, fs);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(c.text) + "' ist kein gültiges Datum");
        }
    }
}

}  // namespace
}  // namespace kavorin
