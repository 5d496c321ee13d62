#include "online/rowsfilecheck.h"

#include "core/errors.h"
#include "core/textfile.h"
#include "evaluation/spielreihen.h"

namespace kavorin {

RowsFileCheck checkRowsFile(const std::string& path, const FormatSettings& fs) {
    TextFileLines file(path);
    std::string line, line1, line2;
    std::size_t count = 0;
    for (; file.next(line); ++count) {
        if (count == 0)
            line1 = line;
        else if (count == 1)
            line2 = line;
        else if (count >= 3 && !isReadableRowLine(line))
            return {};  // the reader would stop at this row
    }
    if (count < 3) return {};  // the reader needs lines 1 to 3
    try {
        strToFloat(file.decoded(line1), fs);
    } catch (const ConvertError&) {
        return {};
    }
    return {true, file.decoded(line2)};
}

}  // namespace kavorin
