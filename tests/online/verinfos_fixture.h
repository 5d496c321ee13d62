#pragma once
// Version records as "verinfos.kvu" holds them.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/records.h"

namespace kavorin::test {

// One 24-byte record with the version text (Windows-1252 bytes), its length byte
// given or taken from the text.
inline std::string versionRecord(const std::string& version, int lengthByte = -1, double datum = 46000) {
    TUpdateInfos rec;
    rec.datum = datum;
    rec.versionLength =
        static_cast<std::uint8_t>(lengthByte >= 0 ? lengthByte : static_cast<int>(version.size()));
    std::memcpy(rec.version, version.data(), std::min(version.size(), sizeof(rec.version)));
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

inline std::string versionFile(std::initializer_list<const char*> versions) {
    std::string bytes;
    for (const char* v : versions) bytes += versionRecord(v);
    return bytes;
}

}  // namespace kavorin::test
