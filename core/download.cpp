#include "core/download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/atomicfile.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/shareddata.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

constexpr long kMaxRedirects = 5;
constexpr long kBufferSize = 1024;  // the answer is moved in chunks of at most this size

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Where the body of an answer goes while it arrives.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void put(const char* data, std::size_t size) = 0;
};

using Clock = std::chrono::steady_clock;

struct Transfer {
    CURL* curl = nullptr;
    Sink* sink = nullptr;
    const DownloadLimits* limits = nullptr;
    std::int64_t received = 0;           // bytes of body handed to the sink
    Clock::time_point lastByte{};        // when received last grew (or the start)
    std::int64_t lastReceived = 0;       // received as last seen at lastByte
    Clock::time_point spanStart{};       // the start of the current speed span
    std::int64_t spanReceived = 0;       // received at spanStart
    std::optional<FileError> fileError;  // a file error inside the callback, thrown afterwards
};

bool successStatus(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status <= 299;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Only the body of a successful answer is kept; anything else ends the transfer.
    if (!successStatus(transfer->curl)) return CURL_WRITEFUNC_ERROR;
    // An answer without a length (or with a false one) ends as soon as it is too large.
    if (static_cast<std::int64_t>(bytes) > transfer->limits->maxBytes - transfer->received)
        return CURL_WRITEFUNC_ERROR;
    try {
        transfer->sink->put(data, bytes);
    } catch (const FileError& e) {
        transfer->fileError = e;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->received += static_cast<std::int64_t>(bytes);
    return bytes;
}

// Called by curl at least once a second, also while nothing arrives. A transfer ends
// when no byte of body has come for stallSeconds (since the start or the last byte),
// and when a span of lowSpeedSeconds (spans counted from the start) brought fewer
// than lowSpeedBytesPerSecond on average, so neither silence nor a trickle lasts.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    const DownloadLimits& limits = *transfer->limits;
    const Clock::time_point now = Clock::now();
    if (transfer->received != transfer->lastReceived) {
        transfer->lastReceived = transfer->received;
        transfer->lastByte = now;
    }
    if (limits.stallSeconds > 0 && now - transfer->lastByte >= std::chrono::seconds(limits.stallSeconds))
        return 1;
    if (limits.lowSpeedSeconds <= 0 || limits.lowSpeedBytesPerSecond <= 0) return 0;  // no lowest speed
    const std::chrono::duration<double> span = now - transfer->spanStart;
    if (span < std::chrono::seconds(limits.lowSpeedSeconds)) return 0;
    const auto moved = static_cast<double>(transfer->received - transfer->spanReceived);
    if (moved < static_cast<double>(limits.lowSpeedBytesPerSecond) * span.count()) return 1;
    transfer->spanStart = now;
    transfer->spanReceived = transfer->received;
    return 0;
}

// The CA bundle named by the environment, as curl and OpenSSL users expect.
const char* caBundleFromEnvironment() {
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return nullptr;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

CurlHandle openHandle(const DownloadLimits& limits) {
    static CurlGlobal global;
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return curl;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_USERAGENT, app_name);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // A bundle named by the environment is used instead of the system's certificates,
    // not in addition to them.
    if (const char* bundle = caBundleFromEnvironment()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, bundle);
        curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // An answer that announces more than maxBytes is refused before its body.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // The stall and the lowest speed are watched by onProgress.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    return curl;
}

// One GET of url with the body handed to sink. True when the whole answer arrived with
// a success status within the limits; a file error of the sink is thrown.
bool fetch(CURL* curl, const std::string& url, Sink& sink, const DownloadLimits& limits) {
    Transfer transfer;
    transfer.curl = curl;
    transfer.sink = &sink;
    transfer.limits = &limits;
    transfer.lastByte = transfer.spanStart = Clock::now();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    if (transfer.fileError) throw *transfer.fileError;
    return code == CURLE_OK && successStatus(curl);
}

// The first copy: a file of its own (mode 0600, made new, never through a link) in a
// folder only this user can enter. It is made when the first byte arrives (or empty
// after a successful empty answer) and removed when the object goes.
class FirstCopy : public Sink {
public:
    explicit FirstCopy(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    ~FirstCopy() override {
        if (file_ >= 0) ::close(file_);
        if (made_) ::unlinkat(folder_fd_, name_.c_str(), 0);
        if (folder_fd_ >= 0) ::close(folder_fd_);
    }
    FirstCopy(const FirstCopy&) = delete;
    FirstCopy& operator=(const FirstCopy&) = delete;

    // Removes what an earlier download left; a folder that is not private is not touched.
    void removeLeftover() {
        if (openFolder()) ::unlinkat(folder_fd_, name_.c_str(), 0);
    }
    void put(const char* data, std::size_t size) override {
        open();
        while (size > 0) {
            const ssize_t n = ::write(file_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FileError::io(errno);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void open() {
        if (file_ >= 0) return;
        if (folder_fd_ < 0) {
            // A missing folder is made; one that exists is used only when it is private.
            if (!directoryExists(folder_)) createFolders(folder_);
            if (!openFolder()) throw FileError::io(EACCES);
        }
        ::unlinkat(folder_fd_, name_.c_str(), 0);  // only this user can have put it there
        file_ =
            ::openat(folder_fd_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file_ < 0) throw FileError::io(errno);
        made_ = true;
    }
    void close() {
        if (file_ < 0) return;
        const int result = ::close(file_);
        file_ = -1;
        if (result != 0) throw FileError::io(errno);
    }

private:
    // Opens the folder when it is a real folder (not a link) owned by this user, closed
    // to group and others. A folder of the user's own that others may enter (made so by
    // hand, say) is closed first: it is the program's own, and a first copy is made in it
    // only new and never through a link, so nothing another user left there is used.
    bool openFolder() {
        if (folder_fd_ >= 0) return true;
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info {};
        const bool own = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
        if (!own || ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
            ::close(fd);
            return false;
        }
        folder_fd_ = fd;
        return true;
    }

    std::string folder_;
    std::string name_;
    int folder_fd_ = -1;
    int file_ = -1;
    bool made_ = false;
};

class TargetSink : public Sink {
public:
    explicit TargetSink(AtomicWriter& writer) : writer_(writer) {}
    void put(const char* data, std::size_t size) override { writer_.write(data, size); }

private:
    AtomicWriter& writer_;
};

}  // namespace

bool herunterladen(const std::string& tempFile, const std::string& quelle, const std::string& ziel,
                   const DownloadLimits& limits) {
    std::optional<FirstCopy> first(std::in_place, tempFile);
    first->removeLeftover();
    CurlHandle curl = openHandle(limits);
    if (!curl) return false;

    const bool ok = fetch(curl.get(), quelle, *first, limits);
    if (ok) first->open();  // an empty answer makes an empty first copy
    first->close();
    if (!ok || GetFileSizeEx(tempFile) <= 3) return false;
    first.reset();  // the first copy has decided; it is removed

    AtomicWriter target(ziel, WriteErrors::Plain);
    TargetSink second(target);
    if (!fetch(curl.get(), quelle, second, limits)) return false;  // ziel stays as it was
    target.commit();
    return true;
}

bool herunterladen(const SharedData& data, const std::string& quelle, const std::string& ziel,
                   const DownloadLimits& limits) {
    return herunterladen(data.TempFile, quelle, ziel, limits);
}

std::int64_t GetFileSizeEx(const std::string& AFileName) {
    struct stat info {};
    if (::stat(AFileName.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace kavorin
