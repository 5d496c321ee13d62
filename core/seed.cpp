#include "core/seed.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/textfile.h"

namespace kavorin {
namespace {

namespace fs = std::filesystem;

constexpr const char* drawsFileName = "GewZahlen.ejz";

std::string normalFolder(const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool holdsDrawsFile(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / drawsFileName, ec);
}

// The supplied rows files, by name.
std::vector<std::string> rowsFileNames(const fs::path& supply) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(supply, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".kvrow" && it->is_regular_file(typeError)) {
            names.push_back(it->path().filename().string());
        }
    }
    if (ec) throw FileError::cannotOpen(supply.string(), ec.value());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string findSupplyDir(const std::string& exeDir) {
    // An explicit folder is taken as it stands, so it can also switch seeding off.
    const char* chosen = std::getenv("KAVORIN_DATA_DIR");
    if (chosen != nullptr && *chosen != '\0')
        return holdsDrawsFile(chosen) ? normalFolder(chosen) : std::string();
    if (exeDir.empty()) return {};
    for (const char* relative : {"../share/kavorin", "../data"}) {
        const fs::path candidate = fs::path(exeDir) / relative;
        if (holdsDrawsFile(candidate)) return normalFolder(candidate);
    }
    return {};
}

std::vector<std::string> seedDataFolder(const std::string& supplyDir, const std::string& anwPfad) {
    std::vector<std::string> copied;
    if (supplyDir.empty() || fileExists(anwPfad + drawsFileName) || !holdsDrawsFile(supplyDir)) return copied;
    // The draws file goes last: a seeding cut short leaves the folder without it and
    // is completed at the next start.
    std::vector<std::string> names = rowsFileNames(supplyDir);
    names.push_back(drawsFileName);
    for (const std::string& name : names) {
        const std::string target = anwPfad + name;
        if (fileExists(target)) continue;
        // Read-only: the installed copies belong to root.
        writeFileAtomic(target, readFileBytes((fs::path(supplyDir) / name).string()));
        copied.push_back(name);
    }
    return copied;
}

}  // namespace kavorin
