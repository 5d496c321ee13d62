// The ticket listing parser on arbitrary pasted text, in both layouts: it ends normally
// or with one of the program's errors, leaves the grid's rules intact, removes every
// "Tipp" and blank line in the "Bayern-Lotto" layout, and every rows-file line it leads
// to stays one line.
#include "core/errors.h"
#include "core/textfile.h"
#include "entry/rowswriter.h"
#include "entry/tippliste.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

// System bets up to this many rows are expanded; bigger ones are refused like the
// program's limit, just sooner, so the fuzzer keeps its pace.
constexpr int kMaxRows = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int layout = data[0] & 1;
    std::vector<std::string> lines = splitLines(fuzz::bytesOf(data + 1, size - 1));
    CellGrid g1(EingabeCols, 5, 2, 1);
    TippListeState state;
    try {
        tippsAuslesen(layout, lines, g1, state, kMaxRows);
    } catch (const KavorinError&) {
        // A failure the user is told about; what was written before stays.
    }
    FUZZ_CHECK(g1.rowCount() >= 1 && g1.rowCount() <= kMaxRows + static_cast<int>(lines.size()) + 5);
    FUZZ_CHECK(g1.fixedRows() <= 1 && g1.fixedRows() < g1.rowCount());
    if (layout == 1) {
        for (const std::string& line : lines)
            FUZZ_CHECK(line.find("Tipp") == std::string::npos && !trimControls(line).empty());
    }
    for (const std::string& line : rowsFileLines(g1, "48", "26.03.2024", "19.04.2024"))
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    return 0;
}
