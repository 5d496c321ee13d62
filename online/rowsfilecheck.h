#pragma once
// The check of a downloaded rows file, read once from start to end a piece at a time,
// so that memory stays bounded by the longest line, whatever the size of the file.
#include <optional>
#include <string>

#include "core/format.h"

namespace kavorin {

struct RowsFileCheck {
    // The main window's reader takes the file without an error (three lines at least,
    // every line from the fourth on a ticket row whose number cells convert), and
    // line 1 is a share count as the evaluation converts it (strToFloat in the user's
    // number format).
    bool readable = false;
    // When readable: line 2 as readTextLines gives it (decoded by the same rules, which
    // look at the whole file).
    std::optional<std::string> line2;
};

// Reads the file at path once. A file that cannot be opened throws
// FileError::cannotOpen, a failed read FileError::io. The reading stops at the first
// line that the reader would refuse.
RowsFileCheck checkRowsFile(const std::string& path, const FormatSettings& fs);

}  // namespace kavorin
