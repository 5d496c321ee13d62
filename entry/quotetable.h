#pragma once
// The operator's quota table as the user pastes it into the quota window, and the save
// of its 12 quotas into one quota record and the quotas file.
#include <array>
#include <optional>
#include <string>

#include "core/format.h"
#include "core/shareddata.h"

namespace kavorin {

// The quota texts of the prize classes 1 to 12 (index 0 is class 1); an empty text
// means "no quota read for this class".
using QuotaCells = std::array<std::string, 12>;

// The message when the pasted text does not hold the 12 class lines (no full stop).
inline constexpr const char* QuotaTableFailure =
    "Ich kann keine 12 Zeilen mit Angaben zu Quoten ausmachen, muss daher abbrechen";

// The example of the operator's table the window starts with: 12 lines of three
// TAB-separated fields (class, winners, quota), each line ended by "\n".
const std::string& quotaExampleText();

// The amount text of one table line: the text after the second TAB up to, without, the
// one character before the first "EUR"; every "." removed, blanks and control
// characters trimmed from both ends. Empty when "EUR" does not come at least two
// characters after the second TAB. With fewer than two TABs the text runs from the
// start of the line. "Character" is one UTF-8 code point, so a non-breaking space
// before "EUR" goes whole.
std::string QuoteRaus(const std::string& line);

// Reads the pasted text (lines split at CR LF, LF or CR; a break at the very end opens
// no further line). Fails (nullopt) when the text has fewer than 12 lines, or when the
// lines holding "EUR" or "unbesetzt" (case respected) are not exactly 12. Otherwise
// the i-th of those lines gives class i: QuoteRaus of the line when it holds "EUR",
// an empty text when it holds only "unbesetzt" (no amount; the save then keeps that
// class's stored quota).
std::optional<QuotaCells> readQuotaTable(const std::string& text);

// Stores the quota texts into record r of data.EJQ and rewrites data.QuotenFile whole
// from EJQ. Every non-empty text is converted first, in class order, as a decimal
// number in the locale (ConvertError "'%s' ist kein gültiger Gleitkommawert" for the
// first that is not one, a value beyond the number range such as "1e400" included;
// RangeError when r is no record index and a text is not empty); an empty text keeps
// the stored quota of its class. Only when every text converted is the file written,
// and only when the file is written does EJQ take the new quotas: on any error
// (FileError from the write included) EJQ and the file stay as they were. All texts
// empty: the file is rewritten with EJQ unchanged.
void saveQuotas(SharedData& data, int r, const QuotaCells& cells, const FormatSettings& fs);

}  // namespace kavorin
