#pragma once
// The table of real draws (CSV: date,n1..n5,e1,e2) turned into draw records.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records.h"

namespace kavorin::mkdata {

// A fault in the table, with the 1-based line it was found on.
class TableError : public std::runtime_error {
public:
    TableError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Parses the table's text. The first line is the column header. Every draw must have
// five ascending main numbers 1..50 and two ascending Euro numbers 1..12; the first
// draw is the one of 2 January 2024 and every further one the next Tuesday or Friday,
// because the quotas file pairs its n-th record with the n-th draw.
std::vector<TGewZahlen> parseDrawsTable(const std::string& text);

}  // namespace kavorin::mkdata
