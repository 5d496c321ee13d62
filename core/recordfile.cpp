#include "core/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/errors.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

// Closes the descriptor on every path out of a reader.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Record files are opened for reading and writing, so a write-protected one fails here.
int openForUpdate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw FileError::io(errno);
    return fd;
}

// Reads exactly size bytes unless the file ends first; returns the bytes read.
std::size_t readFully(int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError::io(errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

void forEachRecord(const std::string& path, std::size_t recordSize,
                   const std::function<void(const char* record)>& onRecord) {
    if (recordSize == 0) return;
    FileHandle file(openForUpdate(path));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw FileError::io(errno);
    if (S_ISDIR(info.st_mode)) throw FileError::io(EISDIR);
    const std::size_t count = static_cast<std::size_t>(info.st_size) / recordSize;

    // Read in blocks of whole records; the trailing part of a record is never read.
    constexpr std::size_t kBlockBytes = 64 * 1024;
    const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordSize);
    std::string buffer(perBlock * recordSize, '\0');
    for (std::size_t done = 0; done < count;) {
        const std::size_t want = std::min(perBlock, count - done);
        const std::size_t got = readFully(file.get(), buffer.data(), want * recordSize) / recordSize;
        for (std::size_t i = 0; i < got; ++i) onRecord(buffer.data() + i * recordSize);
        if (got < want) break;  // the file became shorter while being read
        done += got;
    }
}

std::string readRecordBytes(const std::string& path, std::size_t recordSize) {
    std::string bytes;
    forEachRecord(path, recordSize, [&](const char* record) { bytes.append(record, recordSize); });
    return bytes;
}

void writeRecordBytes(const std::string& path, const std::string& bytes) {
    // A file that cannot be made or replaced (write-protected, folder missing or read-only)
    // is reported with the plain error of its cause, as every record-file operation is.
    writeFileAtomic(path, bytes, WriteErrors::Plain);
}

}  // namespace kavorin
