#include "core/download.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/atomicfile.h"
#include "core/errors.h"
#include "core/shareddata.h"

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

struct Transfer {
    CURL* curl = nullptr;
    Sink* sink = nullptr;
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
    try {
        transfer->sink->put(data, bytes);
    } catch (const FileError& e) {
        transfer->fileError = e;
        return CURL_WRITEFUNC_ERROR;
    }
    return bytes;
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
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    return curl;
}

// One GET of url with the body handed to sink. True when the whole answer arrived with
// a success status; a file error of the sink is thrown.
bool fetch(CURL* curl, const std::string& url, Sink& sink) {
    Transfer transfer{curl, &sink, std::nullopt};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    if (transfer.fileError) throw *transfer.fileError;
    return code == CURLE_OK && successStatus(curl);
}

// The first copy: created when the first byte arrives (or empty after a successful
// empty answer), written as it comes.
class TempSink : public Sink {
public:
    explicit TempSink(std::string path) : path_(std::move(path)) {}
    ~TempSink() override {
        if (file_ != nullptr) std::fclose(file_);
    }
    void put(const char* data, std::size_t size) override {
        open();
        if (size > 0 && std::fwrite(data, 1, size, file_) != size) throw FileError::io(errno);
    }
    void open() {
        if (file_ != nullptr) return;
        file_ = std::fopen(path_.c_str(), "wb");
        if (file_ == nullptr) throw FileError::io(errno);
    }
    void close() {
        if (file_ == nullptr) return;
        const int result = std::fclose(file_);
        file_ = nullptr;
        if (result != 0) throw FileError::io(errno);
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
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
    ::unlink(tempFile.c_str());  // the outcome is not needed
    CurlHandle curl = openHandle(limits);
    if (!curl) return false;

    {
        TempSink first(tempFile);
        const bool ok = fetch(curl.get(), quelle, first);
        if (ok) first.open();  // an empty answer leaves an empty first copy
        first.close();
        if (!ok) return false;
    }
    if (GetFileSizeEx(tempFile) <= 3) return false;

    AtomicWriter target(ziel, WriteErrors::Plain);
    TargetSink second(target);
    if (!fetch(curl.get(), quelle, second)) return false;  // ziel stays as it was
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
