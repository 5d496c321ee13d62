#pragma once
// The draws file "GewZahlen.ejz": reading it into EJZ, the per-draw number sets, the
// date texts of the three draws lists, and storing a new or corrected draw.
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/format.h"
#include "core/lotto.h"
#include "core/numberset.h"
#include "core/records.h"
#include "core/shareddata.h"

namespace kavorin {

// Reads data.drawsFile() into data.EJZ.
// - No file there: returns false and changes nothing (no error).
// - A file without a whole record (0..15 bytes): returns true, EJZ unchanged.
// - Otherwise EJZ := exactly the file's whole records in file order; a trailing part
//   shorter than a record is not read.
// A file that cannot be opened or read throws FileError; the records are read into a
// temporary array first, so EJZ is then unchanged. Does not touch GZM1/GZM2: call
// GZMengenBilden afterwards (as the window's GZEinlesen does).
bool readDrawsFile(SharedData& data);

// Rebuilds GZM1 and GZM2 from EJZ: one set per draw, built from the empty set, with
// the stored bytes GZ[0..4] (GZM1) and SZ[0..1] (GZM2) as members, values unchecked.
void GZMengenBilden(SharedData& data);

// The date text of every draw of ejz in order ("02.01.2024" in German), the items of
// coGZ, CoVon and CoBis.
std::vector<std::string> drawDateTexts(const std::vector<TGewZahlen>& ejz, const FormatSettings& fs);

// True exactly when the selection holds 5 main and 2 Euro numbers (counted with
// CountMenge over the 32-byte sets, not with the panel's counters).
bool Korrekt(const NumberSet& gewaehlt, const NumberSet& gewaehlt2);

// Sets rec.GZ from the members 1..50 of gewaehlt and rec.SZ from the members 1..12 of
// gewaehlt2, each in ascending order; datum and filler are left as they are. Call
// only when Korrekt holds.
void fillNumbers(TGewZahlen& rec, const NumberSet& gewaehlt, const NumberSet& gewaehlt2);

// A new draw record: 16 zero bytes, then datum and the numbers (filler 0).
TGewZahlen newDrawRecord(double datum, const NumberSet& gewaehlt, const NumberSet& gewaehlt2);

// Rewrites the draws file whole from ejz, through a temporary file in the same folder
// that replaces it (writeRecordFile); a failure throws FileError and leaves the old
// file as it was.
void writeDrawsFile(const std::string& path, const std::vector<TGewZahlen>& ejz);

// The date of the next draw after the last one of ejz, for "Gewinnreihe hinzufügen":
// last date + NeuVer(last date, true, clock, confirm); 0 when NeuVer refused (it has
// then called confirm with its message). An empty ejz throws RangeError.
double nextDrawDate(const std::vector<TGewZahlen>& ejz, const Clock& clock, const ConfirmFn& confirm);

// Stores a new draw ("Speichern..."): when Korrekt is false returns false and does
// nothing. Otherwise builds newDrawRecord(datum, ...), writes EJZ plus the new record
// to the draws file and only after the write succeeded appends the record to
// data.EJZ and rebuilds GZM1/GZM2, so EJZ and the sets match the file; returns true.
// A failed write throws FileError and leaves EJZ, the sets and the file as they were,
// so the draw can never be stored twice.
bool appendDraw(SharedData& data, double datum, const NumberSet& gewaehlt, const NumberSet& gewaehlt2);

// Corrects draw i (the correction button): when Korrekt is false returns false and
// does nothing. i outside EJZ throws RangeError, nothing changed. Otherwise the
// numbers of a copy of EJZ[i] are replaced (datum and filler kept), the draws file is
// rewritten from the corrected copy, and only then EJZ[i] is updated and
// GZMengenBilden runs; returns true. A failed write throws FileError and leaves EJZ,
// the sets and the file as they were.
bool correctDraw(SharedData& data, int i, const NumberSet& gewaehlt, const NumberSet& gewaehlt2);

}  // namespace kavorin
