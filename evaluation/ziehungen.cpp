/*
 * Keeps the draws file, the draw list EJZ and the per-draw sets GZM1/GZM2 in step. Reading
 * replaces EJZ only with a non-empty result, and the sets are rebuilt separately. Both store paths
 * use the same order: check the selection, edit a copy of EJZ, write the file from that copy, then
 * move it into EJZ and rebuild the sets. A throwing write therefore leaves everything as it was.
 */
#include "evaluation/ziehungen.h"

#include "core/errors.h"
#include "core/recordfile.h"
#include "core/textfile.h"

namespace kavorin {

bool readDrawsFile(SharedData& data) {
    const std::string path = data.drawsFile();
    if (!fileExists(path)) return false;
    // Into a temporary array first: a read error in the middle leaves EJZ as it was.
    std::vector<TGewZahlen> records = readRecordFile<TGewZahlen>(path);
    if (!records.empty()) data.EJZ = std::move(records);
    return true;
}

void GZMengenBilden(SharedData& data) {
    const std::size_t n = data.EJZ.size();
    // assign resets every set, so members left from an earlier, longer or different EJZ cannot
    // survive. Index i of each set vector matches EJZ[i].
    data.GZM1.assign(n, NumberSet{});
    data.GZM2.assign(n, NumberSet{});
    for (std::size_t i = 0; i < n; ++i) {
        const TGewZahlen& rec = data.EJZ[i];
        for (std::uint8_t z : rec.GZ) data.GZM1[i].add(z);
        for (std::uint8_t z : rec.SZ) data.GZM2[i].add(z);
    }
}

std::vector<std::string> drawDateTexts(const std::vector<TGewZahlen>& ejz, const FormatSettings& fs) {
    std::vector<std::string> texts;
    texts.reserve(ejz.size());
    for (const TGewZahlen& rec : ejz) texts.push_back(dateToStr(rec.datum, fs));
    return texts;
}

bool Korrekt(const NumberSet& gewaehlt, const NumberSet& gewaehlt2) {
    return CountMenge(&gewaehlt, 32) == 5 && CountMenge(&gewaehlt2, 32) == 2;
}

void fillNumbers(TGewZahlen& rec, const NumberSet& gewaehlt, const NumberSet& gewaehlt2) {
    int pos = 0;
    // Scanning 1..50 in order gives ascending slots. For example, {42, 7, 19, 3, 1} yields GZ = 1,
    // 3, 7, 19, 42. The pos bound keeps writes inside the five slots even for a larger set.
    for (int n = 1; n <= 50 && pos < 5; ++n) {
        if (gewaehlt.contains(n)) rec.GZ[pos++] = static_cast<std::uint8_t>(n);
    }
    pos = 0;
    for (int n = 1; n <= 12 && pos < 2; ++n) {
        if (gewaehlt2.contains(n)) rec.SZ[pos++] = static_cast<std::uint8_t>(n);
    }
}

TGewZahlen newDrawRecord(double datum, const NumberSet& gewaehlt, const NumberSet& gewaehlt2) {
    TGewZahlen rec{};
    rec.datum = datum;
    fillNumbers(rec, gewaehlt, gewaehlt2);
    return rec;
}

void writeDrawsFile(const std::string& path, const std::vector<TGewZahlen>& ejz) {
    writeRecordFile(path, ejz);
}

double nextDrawDate(const std::vector<TGewZahlen>& ejz, const Clock& clock, const ConfirmFn& confirm) {
    if (ejz.empty()) throw RangeError();
    const double last = ejz.back().datum;
    const int days = NeuVer(last, true, clock, confirm);
    return days == 0 ? 0.0 : last + days;
}

bool appendDraw(SharedData& data, double datum, const NumberSet& gewaehlt, const NumberSet& gewaehlt2) {
    if (!Korrekt(gewaehlt, gewaehlt2)) return false;
    std::vector<TGewZahlen> updated = data.EJZ;
    updated.push_back(newDrawRecord(datum, gewaehlt, gewaehlt2));
    writeDrawsFile(data.drawsFile(), updated);
    // The move happens only after the write returned. GZMengenBilden must follow, because the sets
    // are indexed by EJZ position.
    data.EJZ = std::move(updated);
    GZMengenBilden(data);
    return true;
}

bool correctDraw(SharedData& data, int i, const NumberSet& gewaehlt, const NumberSet& gewaehlt2) {
    if (!Korrekt(gewaehlt, gewaehlt2)) return false;
    // This is checked after Korrekt, so an incomplete selection returns false even when i is out
    // of range.
    if (i < 0 || static_cast<std::size_t>(i) >= data.EJZ.size()) throw RangeError();
    std::vector<TGewZahlen> updated = data.EJZ;
    fillNumbers(updated[static_cast<std::size_t>(i)], gewaehlt, gewaehlt2);
    writeDrawsFile(data.drawsFile(), updated);
    data.EJZ = std::move(updated);
    GZMengenBilden(data);
    return true;
}

}  // namespace kavorin
