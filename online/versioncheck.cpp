/*
 * Joins fixed paths to the server base, reads the version file into UIPuf, and compares version
 * texts exactly.
 */
#include "online/versioncheck.h"

#include <cstring>

#include "core/recordfile.h"

namespace kavorin {

// Plain concatenation: a base B gives B + "/downloads/verinfos.kvu", so a base ending in a slash
// yields a doubled slash.
std::string verInfosUrl(const std::string& serverBase) { return serverBase + "/downloads/verinfos.kvu"; }

std::string installerUrl(const std::string& serverBase) { return serverBase + "/downloads/kvuupdate.exe"; }

void readVersionInfos(const std::string& path, TUpdateInfos& UIPuf) {
    forEachRecord(path, sizeof(TUpdateInfos),
                  [&UIPuf](const char* record) { std::memcpy(&UIPuf, record, sizeof(TUpdateInfos)); });
}

bool updateOffered(const std::string& installed, const std::string& published) {
    return installed != published;
}

}  // namespace kavorin
