// The rows file reader on arbitrary file contents: it either fills the grid and the
// number sets or throws one of the program's errors.
#include "core/errors.h"
#include "core/textfile.h"
#include "evaluation/spielreihen.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::scratchDir() + "reihen.kvrow";
    fuzz::writeBytes(file, fuzz::bytesOf(data, size));

    CellGrid grid(G1Cols, G1StartRows, G1FixedCols, G1FixedRows);
    writeRowsGridHeader(grid);
    std::vector<NumberSet> tm1, tm2;
    RowsTarget target{"alt", "alt", grid, tm1, tm2, [](const std::string& s) { return 7 * int(s.size()); }};
    try {
        readRowsFile(file, target);
    } catch (const KavorinError&) {
        return 0;
    }
    const std::size_t lines = readTextLines(file).size();
    FUZZ_CHECK(grid.rowCount() == static_cast<int>(lines) - 2);
    FUZZ_CHECK(tm1.size() == static_cast<std::size_t>(grid.rowCount() - 1));
    FUZZ_CHECK(tm2.size() == tm1.size());
    return 0;
}
