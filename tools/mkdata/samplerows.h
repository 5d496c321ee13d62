#pragma once
// The sample rows file that comes with the program: the entry window's example
// listing as ticket rows.
#include <string>
#include <vector>

namespace kavorin::mkdata {

inline constexpr const char* sampleRowsFileName = "26.03.2024.kvrow";

// The lines of the sample rows file: shares, first and last date of participation,
// then the 21 rows of the "System 7/2" bet and the 24 single rows, in comma text.
std::vector<std::string> sampleRowsLines();

}  // namespace kavorin::mkdata
