#include "online/codedownload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/errors.h"
#include "online/rowsfilecheck.h"

namespace kavorin {

namespace {

// Longest name of one folder entry on Linux file systems, in bytes.
constexpr std::size_t kMaxNameBytes = 255;

bool entryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A name in the data folder that nothing uses, for the download before it is named.
std::string freeTempName(const std::string& folder) {
    static unsigned counter = 0;
    std::string name;
    do {
        name = folder + ".download." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    } while (entryExists(name));
    return name;
}

// Removes the download when the steps end without storing it.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(std::string path) : path_(std::move(path)) {}
    ~RemoveUnlessKept() {
        if (!kept_) ::unlink(path_.c_str());
    }
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

}  // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '/' || code < 32 || code == 127) return false;
    }
    return true;
}

std::string percentEncodeSegment(const std::string& text) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string codeAddress(const std::string& base, const std::string& code) {
    return base + "/downloads/" + percentEncodeSegment(code);
}

std::string rowsFileNameOf(const std::string& line2) {
    std::string name = line2 + ".kvrow";
    if (!isPlainFileName(name) || name.size() > kMaxNameBytes) return {};
    return name;
}

CodeDownloadResult downloadRowsFile(const std::string& AnwPfad, const std::string& base,
                                    const std::string& sCode, const CodeDownloadSteps& steps) {
    CodeDownloadResult result;
    // A code is a file name on the server; anything else ("../x", "a/b") is not sent.
    if (!isPlainFileName(sCode)) return result;

    const std::string download = freeTempName(AnwPfad);
    RemoveUnlessKept cleanup(download);
    if (!steps.fetch(codeAddress(base, sCode), download)) return result;

    // A page that is no rows file (a captive portal answers with one) is not kept: it
    // would become the last rows file and fail at every start.
    const RowsFileCheck check = checkRowsFile(download, steps.fs);
    const std::string name = check.readable ? rowsFileNameOf(*check.line2) : std::string();
    if (name.empty()) {
        result.status = CodeDownloadStatus::NotARowsFile;
        return result;
    }
    const std::string target = AnwPfad + name;
    if (entryExists(target) && !steps.confirmOverwrite(name)) {
        result.status = CodeDownloadStatus::Kept;
        return result;
    }
    if (::rename(download.c_str(), target.c_str()) != 0) throw FileError::io(errno);
    cleanup.keep();
    result.status = CodeDownloadStatus::Stored;
    result.path = target;
    return result;
}

}  // namespace kavorin
