#include "core/records.h"

#include <algorithm>

#include "core/textfile.h"

namespace kavorin {

std::string TUpdateInfos::versionText() const {
    // The length byte may claim more than the 12 stored characters; never read past them.
    const std::size_t length = std::min<std::size_t>(versionLength, sizeof(version));
    return cp1252ToUtf8(std::string(version, length));
}

}  // namespace kavorin
