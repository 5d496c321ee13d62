#include "evaluation/quotenpflege.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/format.h"
#include "core/lotto.h"
#include "core/recordfile.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

bool isDrawDay(double d) {
    const int wd = dayOfWeek(d);
    return wd == 3 || wd == 6;  // Tuesday, Friday
}

// Appends a record for every Tuesday and Friday from d on, stepping with the draw
// calendar, until d lies after today. The first date is always looked at, so the
// start date of a new file is written even when today lies before it.
void appendDueRecords(std::vector<TQuoten>& records, double d, double today) {
    do {
        if (isDrawDay(d)) records.push_back(standardQuoten(d));
        d += NeuVer(d);
    } while (!(d > today));
}

// A damaged last record could hold any bit pattern; stepping from a date outside the
// calendar would never reach today.
void checkCalendarDate(double d) {
    static const double first = encodeDate(1, 1, 1);
    static const double last = encodeDate(9999, 12, 31);
    if (!std::isfinite(d) || d < first || d > last) throw RangeError();
}

void buildNewFile(SharedData& data, double today) {
    std::vector<TQuoten> records;
    appendDueRecords(records, quotenStartDate(), today);
    // The file is written whole or not at all, so EJQ takes the records only once the
    // file holds them.
    writeRecordFile(data.QuotenFile, records);
    data.EJQ = std::move(records);
}

}  // namespace

double quotenStartDate() { return encodeDate(2024, 1, 2); }

TQuoten standardQuoten(double datum) {
    TQuoten rec;
    rec.datum = datum;
    for (int k = 1; k <= 12; ++k) rec.q[k - 1] = StQuo[k];
    return rec;
}

void QuotenFileProof(SharedData& data, const Clock& clock) {
    const double today = clock.today();
    if (!fileExists(data.QuotenFile)) {
        buildNewFile(data, today);
        return;
    }
    std::vector<TQuoten> records = readRecordFile<TQuoten>(data.QuotenFile);
    if (records.empty()) {
        // No whole record to continue from: rebuild as if the file were missing.
        buildNewFile(data, today);
        return;
    }
    data.EJQ = std::move(records);
    double d = data.EJQ.back().datum;
    checkCalendarDate(d);
    d += NeuVer(d);
    if (d > today) return;  // nothing due: the file stays as it is
    appendDueRecords(data.EJQ, d, today);
    writeRecordFile(data.QuotenFile, data.EJQ);
}

}  // namespace kavorin
