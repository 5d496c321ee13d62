#include "entry/quotetable.h"

#include <cmath>
#include <cstddef>

#include "core/errors.h"
#include "core/recordfile.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

bool contains(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Blanks and control characters (every byte up to the blank) leave both ends.
std::string trimmed(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && static_cast<unsigned char>(s[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= ' ') --end;
    return s.substr(begin, end - begin);
}

}  // namespace

const std::string& quotaExampleText() {
    static const std::string text =
        "1 (5 Richtige + 2 Eurozahlen)\tunbesetzt\t30.107.554,28 EUR\n"
        "2 (5 Richtige + 1 Eurozahl)\t3\t986.995,20 EUR\n"
        "3 (5 Richtige + 0 Eurozahlen)\t5\t203.665,70 EUR\n"
        "4 (4 Richtige + 2 Eurozahlen)\t43\t3.906,30 EUR\n"
        "5 (4 Richtige + 1 Eurozahl)\t636\t330,10 EUR\n"
        "6 (3 Richtige + 2 Eurozahlen)\t2.385\t108,10 EUR\n"
        "7 (4 Richtige + 0 Eurozahlen)\t1.305\t108,10 EUR\n"
        "8 (2 Richtige + 2 Eurozahlen)\t35.944\t17,90 EUR\n"
        "9 (3 Richtige + 1 Eurozahl)\t29.999\t17,90 EUR\n"
        "10 (3 Richtige + 0 Eurozahlen)\t60.643\t17,90 EUR\n"
        "11 (1 Richtige + 2 Eurozahlen)\t192.984\t8,80 EUR\n"
        "12 (2 Richtige + 1 Eurozahl)\t449.072\t8,80 EUR\n";
    return text;
}

std::string QuoteRaus(const std::string& line) {
    // The amount starts after the second TAB, or at the start of the line when there
    // are fewer than two.
    std::size_t start = 0;
    const std::size_t tab1 = line.find('\t');
    if (tab1 != std::string::npos) {
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab2 != std::string::npos) start = tab2 + 1;
    }
    const std::size_t eur = line.find("EUR");
    if (eur == std::string::npos || eur == 0) return {};
    // It ends before the one character in front of "EUR" (the blank of the table).
    std::size_t end = eur - 1;
    for (int k = 0; k < 3 && end > start && isContinuationByte(line[end]); ++k) --end;
    if (end <= start) return {};

    std::string amount;
    for (std::size_t i = start; i < end; ++i)
        if (line[i] != '.') amount += line[i];
    return trimmed(amount);
}

std::optional<QuotaCells> readQuotaTable(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.size() < 12) return std::nullopt;
    // Only the class lines stay: those holding an amount or "unbesetzt".
    std::vector<const std::string*> kept;
    for (const std::string& line : lines)
        if (contains(line, "EUR") || contains(line, "unbesetzt")) kept.push_back(&line);
    if (kept.size() != 12) return std::nullopt;

    QuotaCells cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (contains(*kept[i], "EUR")) cells[i] = QuoteRaus(*kept[i]);
    return cells;
}

void saveQuotas(SharedData& data, int r, const QuotaCells& cells, const FormatSettings& fs) {
    const bool isRecord = r >= 0 && static_cast<std::size_t>(r) < data.EJQ.size();
    // Every quota is converted before anything changes, so a bad cell changes nothing.
    std::array<std::optional<double>, 12> quotas;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k].empty()) continue;
        const double quota = strToFloat(cells[k], fs);
        // A value beyond the number range ("1e400") reads as infinity, which would price
        // every win of the draw at infinity: it is no quota.
        if (!std::isfinite(quota)) throw ConvertError::floating(cells[k]);
        quotas[k] = quota;
        if (!isRecord) throw RangeError();
    }
    if (!isRecord) {
        // Nothing to store: the file is rewritten with the records as they are.
        writeRecordFile(data.QuotenFile, data.EJQ);
        return;
    }

    TQuoten& record = data.EJQ[static_cast<std::size_t>(r)];
    const TQuoten before = record;
    for (std::size_t k = 0; k < quotas.size(); ++k)
        if (quotas[k]) record.q[k] = *quotas[k];
    try {
        writeRecordFile(data.QuotenFile, data.EJQ);
    } catch (...) {
        // The evaluation must not price with quotas the file does not hold.
        record = before;
        throw;
    }
}

}  // namespace kavorin
