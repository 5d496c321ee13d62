// System bets expanded into single rows of the entry grid.
#include "entry/systemreihen.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/format.h"
#include "core/lotto.h"

namespace kavorin {

namespace {

// A count of choices narrowed to a signed 32-bit integer; a value outside is a range error.
int narrowed(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RangeError();
    return static_cast<int>(value);
}

// A sum or product in signed 32-bit arithmetic; leaving the range is an overflow.
int checked(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw OverflowError();
    return static_cast<int>(value);
}

std::string grouped(std::int64_t n) { return formatN(static_cast<double>(n), 0, FormatSettings::german()); }

KavorinError tooManyRows(const SystemBet& bet, std::int64_t betRows, int rowsBefore, int maxRows) {
    std::string text = "Das " + systemLabel(bet.sz1, bet.sz2) + " ergibt " + grouped(betRows) + " Reihen";
    if (rowsBefore == 1)
        text += "; mit der 1 Reihe davor sind das mehr als die ";
    else if (rowsBefore > 1)
        text += "; mit den " + grouped(rowsBefore) + " Reihen davor sind das mehr als die ";
    else
        text += ", mehr als die ";
    text +=
        grouped(maxRows) + " Reihen, die die Tippeingabe aufnehmen kann. Das System wurde nicht übernommen.";
    return KavorinError(ErrorKind::General, text);
}

// Every choice of k positions of 0..n-1 in lexicographic order, flattened (k per choice).
std::vector<int> choicesOf(int n, int k) {
    std::vector<int> out;
    std::vector<int> pos(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) pos[static_cast<std::size_t>(i)] = i;
    for (;;) {
        out.insert(out.end(), pos.begin(), pos.end());
        int i = k;
        while (i > 0 && pos[static_cast<std::size_t>(i - 1)] == n - k + i - 1) --i;
        if (i == 0) return out;
        ++pos[static_cast<std::size_t>(i - 1)];
        for (int j = i; j < k; ++j)
            pos[static_cast<std::size_t>(j)] = pos[static_cast<std::size_t>(j - 1)] + 1;
    }
}

std::vector<std::string> decimalTexts(const std::vector<int>& numbers) {
    std::vector<std::string> out;
    out.reserve(numbers.size());
    for (int v : numbers) out.push_back(std::to_string(v));
    return out;
}

}  // namespace

std::string systemLabel(int sz1, int sz2) {
    return "System " + std::to_string(sz1) + "/" + std::to_string(sz2);
}

int systemRowsEnd(const SystemBet& bet, int r, int maxRows) {
    const int sys1anz = narrowed(NoverK(bet.sz1, 5));
    const int sys2anz = narrowed(NoverK(bet.sz2, 2));
    const int betRows = checked(std::int64_t{sys1anz} * sys2anz);
    const int result = checked(std::int64_t{betRows} + r);
    if (std::int64_t{result} - 1 > maxRows) throw tooManyRows(bet, betRows, r - 1, maxRows);
    return result;
}

int Systemreihen(CellGrid& g1, int r, const SystemBet& bet, int maxRows) {
    const int result = systemRowsEnd(bet, r, maxRows);
    // The lists may be longer than the counts say only if a caller sets them apart;
    // the counts rule, and a missing number is a range error before anything is written.
    if (bet.sz1arr.size() < static_cast<std::size_t>(bet.sz1) ||
        bet.sz2arr.size() < static_cast<std::size_t>(bet.sz2))
        throw RangeError();
    const std::vector<int> fives = choicesOf(bet.sz1, 5);
    const std::vector<int> twos = choicesOf(bet.sz2, 2);
    const std::vector<std::string> mains = decimalTexts(bet.sz1arr);
    const std::vector<std::string> euros = decimalTexts(bet.sz2arr);

    g1.setRowCount(result);
    g1.setCell(0, r, systemLabel(bet.sz1, bet.sz2));
    int n = 1;
    for (std::size_t f = 0; f < fives.size(); f += 5) {
        for (std::size_t t = 0; t < twos.size(); t += 2) {
            if (n > 1) g1.setCell(0, r, std::string());
            g1.setCell(1, r, std::to_string(n));
            for (int k = 0; k < 5; ++k) g1.setCell(2 + k, r, mains[static_cast<std::size_t>(fives[f + k])]);
            g1.setCell(7, r, euros[static_cast<std::size_t>(twos[t])]);
            g1.setCell(8, r, euros[static_cast<std::size_t>(twos[t + 1])]);
            ++r;
            ++n;
        }
    }
    return result;
}

}  // namespace kavorin
