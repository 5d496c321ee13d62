#include "core/paths.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>

#include "core/shareddata.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

// An environment variable that holds an absolute path, or empty.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string GetShellFolder(int folderId) {
    if (folderId != CSIDL_APPDATA) return {};
    std::string folder = absoluteEnv("XDG_DATA_HOME");
    if (folder.empty()) {
        const std::string home = absoluteEnv("HOME");
        if (home.empty()) return {};
        folder = withoutTrailingSlashes(home) + "/.local/share";
    }
    return withoutTrailingSlashes(folder);
}

std::string serialText(std::uint32_t serial) { return std::to_string(serial).substr(0, 8); }

std::string GetHDSerialID(char16_t /*drive*/) {
    try {
        struct statvfs info {};
        if (::statvfs("/", &info) != 0) return "11335577";
        return serialText(static_cast<std::uint32_t>(info.f_fsid));
    } catch (...) {
        return "11335577";
    }
}

std::string tempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env != nullptr && *env != '\0') ? env : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string programTempFolder() {
    std::string cache = absoluteEnv("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = absoluteEnv("HOME");
        if (!home.empty()) cache = withoutTrailingSlashes(home) + "/.cache";
    }
    // The cache folder rather than the runtime folder: the first copy of an installer
    // is large, and the runtime folder is a small file system held in memory.
    if (!cache.empty()) return withoutTrailingSlashes(cache) + "/" + app_name + "/";
    return tempFolder() + app_name + "-" + std::to_string(::geteuid()) + "/";
}

std::string tempFilePath() { return programTempFolder() + "tmp.tmp"; }

bool createFolder(const std::string& path) {
    if (path.empty()) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    return directoryExists(path);
}

bool createFolders(const std::string& path) {
    if (path.empty()) return false;
    // Create every level from the top; existing levels are passed over.
    for (std::size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        const std::string level = path.substr(0, pos);
        if (!level.empty() && level.back() != '/') createFolder(level);
    }
    return createFolder(path);
}

}  // namespace kavorin
