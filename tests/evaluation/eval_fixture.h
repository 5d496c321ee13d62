#pragma once
// Shared pieces of the evaluation logic tests: a temporary folder per test with German
// formats, and draw records and number sets from their numbers.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/format.h"
#include "core/numberset.h"
#include "core/records.h"
#include "tests/tempdir_fixture.h"

namespace kavorin::test {

// A temporary folder per test, with German formats.
class EvalDirTest : public TempDirTest {
protected:
    const FormatSettings fs = FormatSettings::german();
};

// Day count of a calendar date.
inline double day(int y, int m, int d) { return encodeDate(y, m, d); }

inline NumberSet setOf(std::initializer_list<int> members) {
    NumberSet s;
    for (int m : members) s.add(m);
    return s;
}

inline TGewZahlen draw(double datum, std::array<int, 5> gz, std::array<int, 2> sz, std::uint8_t filler = 0) {
    TGewZahlen r{};
    r.datum = datum;
    for (int k = 0; k < 5; ++k) r.GZ[k] = static_cast<std::uint8_t>(gz[k]);
    for (int k = 0; k < 2; ++k) r.SZ[k] = static_cast<std::uint8_t>(sz[k]);
    r.filler = filler;
    return r;
}

}  // namespace kavorin::test
