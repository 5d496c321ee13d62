// The text-to-number and text-to-date conversions on arbitrary texts and date patterns:
// a value or the conversion error, and what is read writes back to the same value.
#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/format.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

void integers(const std::string& text) {
    int value = 0;
    const bool ok = tryStrToInt(text, value);
    try {
        FUZZ_CHECK(strToInt(text) == value && ok);
        FUZZ_CHECK(strToInt(std::to_string(value)) == value);
    } catch (const ConvertError&) {
        FUZZ_CHECK(!ok);
    }
}

void floats(const std::string& text, const FormatSettings& fs) {
    double value = 0;
    try {
        value = strToFloat(text, fs);
    } catch (const ConvertError&) {
        return;
    }
    FUZZ_CHECK(!std::isnan(value));
    // The general form (15 digits) reads back as nearly the same value.
    const bool plainPoint = fs.decimalSeparator == "," || fs.decimalSeparator == ".";
    if (plainPoint && std::isfinite(value)) {
        const double back = strToFloat(formatGeneral(value, fs), fs);
        FUZZ_CHECK(std::fabs(back - value) <= 1e-14 * std::fabs(value) || std::fabs(value) < 1e-300 ||
                   std::fabs(value) > 1e300);
    }
}

void dates(const std::string& text, const FormatSettings& fs) {
    double day = 0;
    try {
        day = strToDate(text, fs);
    } catch (const ConvertError&) {
        return;
    }
    FUZZ_CHECK(day == std::floor(day));
    const std::string shown = dateToStr(day, fs);
    // A pattern with day, month and a four-digit year reads its own texts back.
    const std::string& p = fs.shortDateFormat;
    if (p == "dd.MM.yyyy" || p == "d/M/yyyy" || p == "yyyy-MM-dd") FUZZ_CHECK(strToDate(shown, fs) == day);
}

// Formatting any bit pattern of a double gives a text.
void formats(const std::uint8_t* data, std::size_t size, const FormatSettings& fs) {
    if (size < sizeof(double)) return;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    FUZZ_CHECK(!formatN(value, static_cast<int>(data[0] % 24) - 2, fs).empty());
    FUZZ_CHECK(!formatCurrency(value, fs).empty());
    FUZZ_CHECK(!formatGeneral(value, fs).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    FormatSettings fs = FormatSettings::german();
    const std::uint8_t choice = data[0];
    std::string text = fuzz::bytesOf(data + 1, size - 1);
    switch (choice % 4) {
        case 1:
            fs.decimalSeparator = ".";
            fs.shortDateFormat = "d/M/yyyy";
            break;
        case 2:
            fs.shortDateFormat = "yyyy-MM-dd";
            break;
        case 3: {
            // The first line is a date pattern and a decimal separator of the input's own.
            const std::size_t cut = text.find('\n');
            if (cut == std::string::npos) return 0;
            const std::string head = text.substr(0, cut);
            text.erase(0, cut + 1);
            const std::size_t bar = head.find('|');
            fs.shortDateFormat = head.substr(0, bar);
            fs.decimalSeparator = bar == std::string::npos ? "," : head.substr(bar + 1);
            break;
        }
        default:
            break;
    }
    fs.currencyFormat = choice >> 4;
    fs.negCurrencyFormat = choice >> 2;
    integers(text);
    floats(text, fs);
    dates(text, fs);
    formats(data + 1, size - 1, fs);
    return 0;
}
