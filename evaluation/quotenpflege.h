#pragma once
// Upkeep of the quotas file "EJQuoten.ejq": one record for every Tuesday and Friday
// from 2 January 2024 up to today, new records carrying the theoretical quotas.
#include "core/clock.h"
#include "core/records.h"
#include "core/shareddata.h"

namespace kavorin {

// The date of the first quotas record: Tuesday 2 January 2024, as a day count. It is
// a fixed date, not a text read in the user's date format, so every locale starts
// the file on the same draw as the draws file.
double quotenStartDate();

// A new quotas record for the date: q[k] = StQuo[k] for the classes 1..12.
TQuoten standardQuoten(double datum);

// Brings the quotas file data.QuotenFile up to clock.today() and leaves all its
// records in data.EJQ. Runs once per start, after the draws file has been read.
//
// - File missing, or holding no whole record (0..103 bytes): the records for every
//   Tuesday and Friday from the start date up to today are built (the start date is
//   always included, also when today lies before it) and the file is written whole
//   once, through a temporary file that replaces it; then EJQ := those records.
// - File with at least one whole record: EJQ := its whole records. From
//   the last record's date the draw calendar (NeuVer) steps on; every Tuesday or
//   Friday up to and including today is appended to EJQ. When nothing came due the
//   file is not touched at all (it stays byte for byte as it was, a trailing part
//   shorter than a record included); otherwise it is rewritten whole from EJQ
//   through the atomic rewrite, which drops such a trailing part.
//
// Errors: a file that cannot be read throws FileError (EJQ keeps what it held). A
// failed write throws FileError and leaves the old file as it was; for a new file EJQ
// keeps what it held, for an extended one it already holds the new records. A last
// record whose date is not a valid calendar date (damaged file: NaN, infinite or
// outside the years 1..9999) throws RangeError after EJQ took the file's records,
// leaving the file untouched, instead of stepping without end.
void QuotenFileProof(SharedData& data, const Clock& clock);

}  // namespace kavorin
