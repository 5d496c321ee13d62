#include "core/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "core/errors.h"

namespace kavorin {

namespace {

// The file that a write to path replaces: the target of a symbolic link, so the link stays.
std::string replacedFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Creates a new, empty temporary file beside target; gives its path in tempPath.
int createTempBeside(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    // The temporary name holds the target's name, shortened so that it stays within the
    // 255 bytes of a folder entry also beside a target whose name takes them all.
    const std::string name = (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void syncFolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // best effort: the rename itself has succeeded
        ::close(dir);
    }
}

}  // namespace

AtomicWriter::AtomicWriter(const std::string& path, WriteErrors errors)
    : path_(path), target_(replacedFile(path)), errors_(errors) {
    const auto fail = [&](int err) {
        return errors_ == WriteErrors::Plain ? FileError::io(err) : FileError::cannotCreate(path, err);
    };
    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) throw fail(EISDIR);
    // A write-protected file stays as it is, as it would when opened for writing.
    if (exists && ::access(target_.c_str(), W_OK) != 0) throw fail(errno);
    fd_ = createTempBeside(target_, tempPath_);
    if (fd_ < 0) throw fail(errno);
    if (exists) ::fchmod(fd_, info.st_mode & 07777);  // keep the file's permissions
}

AtomicWriter::~AtomicWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(tempPath_.c_str());
}

void AtomicWriter::write(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw FileError::io(errno);
        if (put == 0) throw FileError::io(ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    written_ += size;
}

void AtomicWriter::commit() {
    if (::fsync(fd_) != 0) throw FileError::io(errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw FileError::io(errno);
    if (static_cast<std::size_t>(info.st_size) != written_) throw FileError::io(EIO);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw FileError::io(errno);
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        throw errors_ == WriteErrors::Plain ? FileError::io(err) : FileError::cannotCreate(path_, err);
    }
    committed_ = true;
    syncFolderOf(target_);
}

void writeFileAtomic(const std::string& path, const std::string& bytes, WriteErrors errors) {
    AtomicWriter writer(path, errors);
    writer.write(bytes.data(), bytes.size());
    writer.commit();
}

}  // namespace kavorin
