/*
 * Turns the draws table's text into draw records. parseDrawsTable walks the lines and hands each
 * data row to parseDraw, which splits the row at commas, checks the date and the seven numbers and
 * fills one record. Each row's date must follow from the record before it, so the result is an
 * unbroken chain of draws; any fault throws TableError with the line's number.
 */
#include "tools/mkdata/drawstable.h"

#include <charconv>
#include <cstdint>
#include <sstream>

#include "core/format.h"
#include "core/lotto.h"

namespace kavorin::mkdata {
namespace {

std::vector<std::string> splitAtCommas(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline yields no field after a final comma, so "a,b," would give two fields; the empty
    // third field is added here. An empty line gives no fields at all.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

int toNumber(const std::string& text, int line) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The value must fill the whole text, so " 7", "+7" and "7x" are refused while "07" gives 7;
    // an empty text is refused explicitly.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw TableError(line, "not a number: '" + text + "'");
    return value;
}

double toDate(const std::string& text, int line) {
    // YYYY-MM-DD
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') throw TableError(line, "bad date: " + text);
    const int year = toNumber(text.substr(0, 4), line);
    const int month = toNumber(text.substr(5, 2), line);
    const int day = toNumber(text.substr(8, 2), line);
    // Any parsed day that does not come back unchanged from decodeDate is refused, so only dates
    // that encode back to themselves pass.
    const double datum = encodeDate(year, month, day);
    int y = 0, m = 0, d = 0;
    decodeDate(datum, y, m, d);
    if (y != year || m != month || d != day) throw TableError(line, "no such date: " + text);
    return datum;
}

// Fills count ascending numbers from fields[first..] into out.
void takeNumbers(const std::vector<std::string>& fields, std::size_t first, int count, int highest,
                 std::uint8_t* out, int line) {
    // Starting at 0 and testing n <= previous refuses both falling and repeated numbers, such as
    // 3,3.
    int previous = 0;
    for (int k = 0; k < count; ++k) {
        const int n = toNumber(fields[first + k], line);
        if (n < 1 || n > highest) throw TableError(line, "number out of range: " + std::to_string(n));
        if (n <= previous) throw TableError(line, "numbers not ascending");
        out[k] = static_cast<std::uint8_t>(n);
        previous = n;
    }
}

TGewZahlen parseDraw(const std::string& text, int line) {
    const std::vector<std::string> fields = splitAtCommas(text);
    // One date, five main numbers and two Euro numbers make the eight fields; parseDraw checks
    // this count first, so takeNumbers never reads past the end.
    if (fields.size() != 8)
        throw TableError(line, "expected 8 fields, found " + std::to_string(fields.size()));
    TGewZahlen draw{};
    draw.datum = toDate(fields[0], line);
    takeNumbers(fields, 1, 5, 50, draw.GZ, line);
    takeNumbers(fields, 6, 2, 12, draw.SZ, line);
    return draw;
}

}  // namespace

std::vector<TGewZahlen> parseDrawsTable(const std::string& text) {
    std::vector<TGewZahlen> draws;
    std::istringstream in(text);
    std::string row;
    int line = 0;
    while (std::getline(in, row)) {
        // The line count includes skipped and blank lines, so error numbers match the file's
        // lines.
        ++line;
        // CRLF files leave a '\r' on each row; without this step the last number would fail to
        // parse.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (line == 1 || row.empty()) continue;  // column header, blank lines
        const TGewZahlen draw = parseDraw(row, line);
        const double expected =
            draws.empty() ? encodeDate(2024, 1, 2) : draws.back().datum + NeuVer(draws.back().datum);
        if (draw.datum != expected) {
            throw TableError(line, "expected the draw of " + dateToStr(expected, FormatSettings::german()));
        }
        draws.push_back(draw);
    }
    if (draws.empty()) throw TableError(line, "no draws");
    return draws;
}

}  // namespace kavorin::mkdata
