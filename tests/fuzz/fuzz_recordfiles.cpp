// The draws and quotas files on arbitrary contents, read and kept up to date at a fixed
// time: the program's error or consistent data, and the quotas file either untouched or
// its old whole records followed by the new draw days.
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/errors.h"
#include "core/recordfile.h"
#include "evaluation/engine.h"
#include "evaluation/quotenpflege.h"
#include "evaluation/ziehungen.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

void readDraws(SharedData& d, bool exists, const std::string& bytes) {
    const std::vector<TGewZahlen> before = d.EJZ;
    try {
        FUZZ_CHECK(readDrawsFile(d) == exists);
        GZMengenBilden(d);
        (void)drawDateTexts(d.EJZ, FormatSettings::german());
    } catch (const KavorinError&) {
    }
    if (exists && bytes.size() >= sizeof(TGewZahlen)) {
        FUZZ_CHECK(d.EJZ.size() == bytes.size() / sizeof(TGewZahlen));
        FUZZ_CHECK(std::memcmp(d.EJZ.data(), bytes.data(), d.EJZ.size() * sizeof(TGewZahlen)) == 0);
    } else {
        FUZZ_CHECK(d.EJZ.size() == before.size());
    }
}

// After the upkeep the file holds EJQ exactly; an old file's whole records come first.
void upkeep(SharedData& d, bool exists, const std::string& bytes, const Clock& clock) {
    const std::size_t oldRecords = exists ? bytes.size() / sizeof(TQuoten) : 0;
    try {
        QuotenFileProof(d, clock);
    } catch (const KavorinError&) {
        FUZZ_CHECK(exists ? fuzz::readBytes(d.QuotenFile) == bytes : !std::filesystem::exists(d.QuotenFile));
        return;
    }
    const std::string now = fuzz::readBytes(d.QuotenFile);
    if (now == bytes) return;  // nothing came due
    FUZZ_CHECK(now.size() == d.EJQ.size() * sizeof(TQuoten));
    FUZZ_CHECK(std::memcmp(now.data(), d.EJQ.data(), now.size()) == 0);
    FUZZ_CHECK(now.compare(0, oldRecords * sizeof(TQuoten), bytes, 0, oldRecords * sizeof(TQuoten)) == 0);
    const double today = clock.today();
    for (std::size_t k = std::max<std::size_t>(oldRecords, 1); k < d.EJQ.size(); ++k) {
        const double datum = d.EJQ[k].datum;
        FUZZ_CHECK(datum > d.EJQ[k - 1].datum && datum <= today);
        FUZZ_CHECK(dayOfWeek(datum) == 3 || dayOfWeek(datum) == 6);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: which files exist; bytes 1-2: the length of the draws file's part.
    if (size < 3) return 0;
    const std::size_t rest = size - 3;
    const std::size_t split = (data[1] | std::size_t{data[2]} << 8) % (rest + 1);
    const std::string draws = fuzz::bytesOf(data + 3, split);
    const std::string quotas = fuzz::bytesOf(data + 3 + split, rest - split);
    const bool drawsExist = data[0] & 1, quotasExist = data[0] & 2;

    SharedData d;
    d.AnwPfad = fuzz::scratchDir();
    d.QuotenFile = d.AnwPfad + "EJQuoten.ejq";
    std::filesystem::remove(d.drawsFile());
    std::filesystem::remove(d.QuotenFile);
    if (drawsExist) fuzz::writeBytes(d.drawsFile(), draws);
    if (quotasExist) fuzz::writeBytes(d.QuotenFile, quotas);

    const FixedClock clock(encodeDate(2025, 6, 13) + 0.75);
    readDraws(d, drawsExist, draws);
    upkeep(d, quotasExist, quotas, clock);
    try {
        Quoteneinlesen(d);
        (void)nextDrawDate(d.EJZ, clock, [](const std::string&) {});
    } catch (const KavorinError&) {
    }
    // The evaluation over every draw with the draws' own numbers as ticket rows.
    d.TM1 = d.GZM1;
    d.TM2 = d.GZM2;
    try {
        const Comparison c = vergleichen(d, 0, static_cast<int>(d.GZM1.size()) - 1, 0.5);
        const FormatSettings fs = FormatSettings::german();
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            (void)resultCells(c.lines[k], d.EJZ, fs);
            for (int col = 0; col < G2Cols; ++col) (void)c.lines.cellText(k, col, fs);
        }
    } catch (const KavorinError&) {
    }
    return 0;
}
