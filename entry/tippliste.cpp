// The ticket listing parser: "lottobay" and "Bayern-Lotto" listings into the entry grid.
#include "entry/tippliste.h"

#include "core/commatext.h"
#include "core/errors.h"
#include "core/format.h"

namespace kavorin {

namespace {

constexpr char kTab = '\t';

bool holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// Line k of the memo; at or beyond the end the empty text.
const std::string& lineAt(const std::vector<std::string>& lines, std::size_t k) {
    static const std::string empty;
    return k < lines.size() ? lines[k] : empty;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text after the first TAB; the whole line when it has none.
std::string afterFirstTab(const std::string& line) {
    const std::size_t tab = line.find(kTab);
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

// The numbers of a system number line: TABs count as commas, field 0 (the label) is
// skipped, every further field trimmed and converted. The count is the number of
// fields less the label, so a line with no field at all counts -1 and has no numbers;
// the count of choices refuses it later (a range error), after the other number line
// has been converted, whose conversion error thus comes first.
void readSystemNumbers(const std::string& line, int& count, std::vector<int>& numbers) {
    const std::vector<std::string> sl = commaTextReadStrict(replaceAll(line, "\t", ","));
    count = static_cast<int>(sl.size()) - 1;
    numbers.clear();
    for (std::size_t k = 1; k < sl.size(); ++k) numbers.push_back(strToInt(trimControls(sl[k])));
}

// Columns 2 to 8 of row r from fields 0 to 6, each trimmed; further fields are ignored.
// A missing field is the list's index error, after the fields before it are written.
void writeNumbers(CellGrid& g1, int r, const std::vector<std::string>& sl) {
    for (std::size_t k = 0; k < 7; ++k) {
        if (k >= sl.size()) throw ListIndexError(static_cast<int>(k), static_cast<int>(sl.size()));
        g1.setCell(2 + static_cast<int>(k), r, trimControls(sl[k]));
    }
}

}  // namespace

std::string trimControls(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

void tippsAuslesen(int layout, std::vector<std::string>& lines, CellGrid& g1, TippListeState& state,
                   int maxRows) {
    if (layout == 0)
        lottobayAuslesen(lines, g1, state, maxRows);
    else
        bayernLottoAuslesen(lines, g1);
}

void lottobayAuslesen(const std::vector<std::string>& lines, CellGrid& g1, TippListeState& state,
                      int maxRows) {
    const std::size_t count = lines.size();
    std::size_t i = 0;
    int r = 1;
    int n = 0;  // number of the last row of the current "normal" group; 0 before a group
    while (i < count) {
        while (i < count && !holds(lines[i], "System") && !holds(lines[i], "Reihe")) ++i;
        if (i >= count) return;
        if (holds(lines[i], "System")) {
            ++i;
            n = 0;
            SystemBet& bet = state.bet;
            readSystemNumbers(lineAt(lines, i), bet.sz1, bet.sz1arr);
            ++i;
            readSystemNumbers(lineAt(lines, i), bet.sz2, bet.sz2arr);
            r = Systemreihen(g1, r, bet, maxRows);
            // i stays on the Euro-number line; the next pass's skip goes over it.
        } else {
            std::string s = afterFirstTab(lines[i]);
            s = replaceAll(replaceAll(s, "\t", ","), "+ Eurozahlen:", ",");
            const std::vector<std::string> sl = commaTextReadStrict(s);
            const bool normstart = n == 0;
            g1.setCell(0, r, normstart ? "normal" : "");
            g1.setRowCount(r + 1);
            ++n;
            g1.setCell(1, r, std::to_string(n));
            writeNumbers(g1, r, sl);
            ++r;
            ++i;
        }
    }
}

void bayernLottoAuslesen(std::vector<std::string>& lines, CellGrid& g1) {
    // The lines holding "Tipp" and the blank ones go, the others keep their order (one
    // pass, so a long paste is not moved line by line).
    std::erase_if(lines,
                  [](const std::string& line) { return holds(line, "Tipp") || trimControls(line).empty(); });
    const std::size_t count = lines.size();
    std::size_t i = 0;
    int a = 0;
    while (i < count) {
        while (i < count && !holds(lines[i], "5 aus 50")) ++i;
        if (i >= count) break;
        std::vector<std::string> sl = commaTextReadStrict(afterFirstTab(lines[i]));
        ++i;
        // The main numbers' fields followed by those of the next line.
        sl = commaTextReadStrict(commaTextWriteStrict(sl) + "," + afterFirstTab(lineAt(lines, i)));
        ++a;
        g1.setCell(0, a, a == 1 ? "normal" : "");
        g1.setCell(1, a, std::to_string(a));
        writeNumbers(g1, a, sl);
        ++i;
    }
    g1.setRowCount(a + 1);
}

const std::vector<std::string>& exampleListingM1() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out{"System 7/2", "Zahlen:\t02, 04, 07, 18, 30, 38, 49",
                                     "Eurozahlen:\t11, 12"};
        const char* const rows[24][2] = {
            {"05, 06, 13, 37, 43", "5, 12"},  {"01, 10, 27, 40, 47", "8, 10"},
            {"17, 25, 28, 32, 41", "10, 12"}, {"01, 02, 17, 33, 37", "1, 3"},
            {"07, 28, 30, 34, 38", "1, 11"},  {"05, 07, 36, 41, 45", "5, 6"},
            {"04, 05, 09, 29, 50", "6, 7"},   {"03, 13, 15, 35, 47", "2, 5"},
            {"08, 15, 28, 40, 46", "3, 8"},   {"30, 32, 39, 46, 48", "4, 6"},
            {"14, 17, 36, 41, 42", "4, 7"},   {"01, 12, 20, 25, 44", "1, 9"},
            {"05, 15, 21, 31, 34", "10, 11"}, {"21, 28, 30, 35, 50", "1, 6"},
            {"07, 27, 31, 40, 46", "2, 10"},  {"14, 24, 34, 36, 45", "9, 10"},
            {"03, 28, 30, 33, 39", "8, 9"},   {"11, 14, 16, 25, 26", "1, 6"},
            {"03, 10, 19, 21, 27", "5, 9"},   {"27, 29, 34, 37, 43", "3, 12"},
            {"08, 09, 30, 31, 40", "7, 10"},  {"13, 27, 31, 36, 46", "5, 10"},
            {"02, 08, 15, 20, 38", "9, 12"},  {"18, 34, 37, 39, 48", "6, 9"},
        };
        for (int k = 0; k < 24; ++k) {
            const std::string label = "0" + std::to_string(k % 8 + 1) + ". Reihe:";
            out.push_back(label + "\t" + rows[k][0] + " + Eurozahlen: " + rows[k][1]);
        }
        return out;
    }();
    return lines;
}

const std::vector<std::string>& exampleListingM2() {
    static const std::vector<std::string> lines{
        "System 8/2",
        "Zahlen:\t11,12,26,27,33,37,38,47",
        "Eurozahlen:\t11,12",
        "System 7/2",
        "Zahlen:\t4,10,13,25,28,42,48",
        "Eurozahlen:\t2,10",
        "",
        "",
        "Reihe 15,17,18,44,50,4,9",
        "Reihe 22,28,37,45,46,9,10",
        "Reihe 18,25,26,42,44,4,11",
        "Reihe 12,15,27,47,50,2,9",
    };
    return lines;
}

}  // namespace kavorin
