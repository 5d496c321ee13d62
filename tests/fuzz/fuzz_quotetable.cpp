// The pasted quota table on arbitrary text: a line's amount has no point and no blank or
// control character at its ends and keeps valid UTF-8 valid; a reading gives 12 amounts
// of the text's lines or fails; a save either stores every quota, each a finite number,
// or changes nothing.
#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/recordfile.h"
#include "core/textfile.h"
#include "entry/quotetable.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

// Only lead and continuation bits are checked: a lead byte announces 1 to 4 bytes by its top bits
// and each byte after it must be 10xxxxxx; overlong forms and code-point ranges are not looked at.
bool isValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // For example 0xC3 >> 5 is 6, so "ä" as C3 A4 counts as one 2-byte character.
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte (0x80 to 0xBF) or a byte 0xF8 and up gives n = 0, and a
        // sequence cut off by the end of the text also fails.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void checkAmount(const std::string& line) {
    const std::string amount = QuoteRaus(line);
    FUZZ_CHECK(amount.size() <= line.size());
    FUZZ_CHECK(amount.find('.') == std::string::npos);
    if (!amount.empty()) {
        FUZZ_CHECK(static_cast<unsigned char>(amount.front()) > ' ');
        FUZZ_CHECK(static_cast<unsigned char>(amount.back()) > ' ');
    }
    // Only a valid line is held to this rule; bytes that were invalid already may stay invalid in
    // the amount.
    if (isValidUtf8(line)) FUZZ_CHECK(isValidUtf8(amount));
}

void checkSave(const QuotaCells& cells) {
    // Record 1 gets date 45293 and quotas 0 to 11 before the save, so any quota the save leaves
    // alone has a known value to compare with.
    SharedData data;
    data.QuotenFile = fuzz::scratchDir() + "EJQuoten.ejq";
    data.EJQ.resize(2);
    data.EJQ[1].datum = 45293;
    for (int k = 0; k < 12; ++k) data.EJQ[1].q[k] = k;
    const std::vector<TQuoten> before = data.EJQ;
    try {
        saveQuotas(data, 1, cells, FormatSettings::german());
    } catch (const KavorinError&) {
        // A failed save must leave both records exactly as they were; memcmp compares bits, so a
        // NaN or a changed sign of zero also counts as a change.
        FUZZ_CHECK(std::memcmp(data.EJQ.data(), before.data(), 2 * sizeof(TQuoten)) == 0);
        return;
    }
    const std::vector<TQuoten> stored = readRecordFile<TQuoten>(data.QuotenFile);
    FUZZ_CHECK(stored.size() == 2);
    FUZZ_CHECK(std::memcmp(stored.data(), data.EJQ.data(), 2 * sizeof(TQuoten)) == 0);
    for (int k = 0; k < 12; ++k) {
        // An empty cell must keep the old quota, compared by its bytes.
        if (cells[k].empty()) FUZZ_CHECK(std::memcmp(&stored[1].q[k], &before[1].q[k], sizeof(double)) == 0);
        FUZZ_CHECK(std::isfinite(stored[1].q[k]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::bytesOf(data, size);
    const std::vector<std::string> lines = splitLines(text);
    for (const std::string& line : lines) checkAmount(line);

    const auto cells = readQuotaTable(text);
    if (!cells) return 0;
    // Twelve amounts can only come from a text of at least 12 lines.
    FUZZ_CHECK(lines.size() >= 12);
    for (const std::string& cell : *cells) {
        // An empty cell passes on its own; any other must equal the amount QuoteRaus takes from
        // some line of the text.
        bool fromALine = cell.empty();
        for (const std::string& line : lines) fromALine = fromALine || QuoteRaus(line) == cell;
        FUZZ_CHECK(fromALine);
    }
    checkSave(*cells);
    return 0;
}
