/*
 * Builds the lines of the sample rows file. sampleRowsLines puts a system bet, expanded by choices
 * into every main and Euro combination, ahead of a fixed list of single rows. It writes each row
 * as comma text after three header lines. Each block numbers its rows from 1, and only its first
 * row carries a label.
 */
#include "tools/mkdata/samplerows.h"

#include <array>

#include "core/commatext.h"

namespace kavorin::mkdata {
namespace {

using Row = std::array<std::string, 9>;  // label, number, Z1..Z5, E1, E2

// Every choice of k values, by position, in lexicographic order of the positions.
std::vector<std::vector<int>> choices(const std::vector<int>& values, std::size_t k) {
    // Walks index combinations as an odometer: the rightmost position that can still grow is
    // advanced, and every position after it is reset to follow it.
    std::vector<std::vector<int>> out;
    std::vector<std::size_t> pos(k);
    for (std::size_t i = 0; i < k; ++i) pos[i] = i;
    const std::size_t n = values.size();
    // k > n gives no choices. With k = 0, one empty choice comes out.
    if (k > n) return out;
    for (;;) {
        std::vector<int> pick;
        for (std::size_t p : pos) pick.push_back(values[p]);
        out.push_back(pick);
        std::size_t i = k;
        while (i > 0 && pos[i - 1] == n - k + i - 1) --i;
        if (i == 0) break;
        ++pos[i - 1];
        for (std::size_t j = i; j < k; ++j) pos[j] = pos[j - 1] + 1;
    }
    return out;
}

// The system bet: each choice of 5 main numbers with every choice of 2 Euro numbers,
// numbered from 1, labelled in its first row only; numbers without leading zeros.
void appendSystem(std::vector<Row>& rows, const std::vector<int>& mains, const std::vector<int>& euros) {
    // Counts across the whole bet, not per main choice. For 7 mains and 2 Euros, C(7,5)·C(2,2) =
    // 21·1 gives rows 1..21.
    int n = 0;
    for (const auto& five : choices(mains, 5)) {
        for (const auto& two : choices(euros, 2)) {
            Row row;
            if (n == 0) {
                // Every other row leaves the label field empty, so only the bet's first row names
                // it.
                row[0] = "System " + std::to_string(mains.size()) + "/" + std::to_string(euros.size());
            }
            // System numbers go through std::to_string and have no leading zeros, unlike the "05"
            // style of singleRows.
            row[1] = std::to_string(++n);
            for (int k = 0; k < 5; ++k) row[2 + k] = std::to_string(five[k]);
            row[7] = std::to_string(two[0]);
            row[8] = std::to_string(two[1]);
            rows.push_back(row);
        }
    }
}

// The single rows of the example listing, with the numbers as the listing writes them.
constexpr std::array<std::array<const char*, 7>, 24> singleRows{{
    {"05", "06", "13", "37", "43", "5", "12"},  {"01", "10", "27", "40", "47", "8", "10"},
    {"17", "25", "28", "32", "41", "10", "12"}, {"01", "02", "17", "33", "37", "1", "3"},
    {"07", "28", "30", "34", "38", "1", "11"},  {"05", "07", "36", "41", "45", "5", "6"},
    {"04", "05", "09", "29", "50", "6", "7"},   {"03", "13", "15", "35", "47", "2", "5"},
    {"08", "15", "28", "40", "46", "3", "8"},   {"30", "32", "39", "46", "48", "4", "6"},
    {"14", "17", "36", "41", "42", "4", "7"},   {"01", "12", "20", "25", "44", "1", "9"},
    {"05", "15", "21", "31", "34", "10", "11"}, {"21", "28", "30", "35", "50", "1", "6"},
    {"07", "27", "31", "40", "46", "2", "10"},  {"14", "24", "34", "36", "45", "9", "10"},
    {"03", "28", "30", "33", "39", "8", "9"},   {"11", "14", "16", "25", "26", "1", "6"},
    {"03", "10", "19", "21", "27", "5", "9"},   {"27", "29", "34", "37", "43", "3", "12"},
    {"08", "09", "30", "31", "40", "7", "10"},  {"13", "27", "31", "36", "46", "5", "10"},
    {"02", "08", "15", "20", "38", "9", "12"},  {"18", "34", "37", "39", "48", "6", "9"},
}};

void appendSingles(std::vector<Row>& rows) {
    int n = 0;
    for (const auto& numbers : singleRows) {
        Row row;
        // Counting restarts at 1 for this block, so single rows are numbered 1..24 apart from the
        // system rows.
        if (n == 0) row[0] = "normal";
        row[1] = std::to_string(++n);
        for (int k = 0; k < 7; ++k) row[2 + k] = numbers[k];
        rows.push_back(row);
    }
}

}  // namespace

std::vector<std::string> sampleRowsLines() {
    std::vector<Row> rows;
    // Seven mains and two Euros give the 21 system rows; the singles follow them.
    appendSystem(rows, {2, 4, 7, 18, 30, 38, 49}, {11, 12});
    appendSingles(rows);
    // The three header lines come before every row.
    std::vector<std::string> lines{"48", "26.03.2024", "19.04.2024"};
    for (const Row& row : rows)
        lines.push_back(commaTextWrite(std::vector<std::string>(row.begin(), row.end())));
    return lines;
}

}  // namespace kavorin::mkdata
