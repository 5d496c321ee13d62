#pragma once
// Whole-file replacement through a temporary file in the target's folder, so a failed
// or interrupted write never leaves the target cut off.
#include <cstddef>
#include <string>

#include "core/textfile.h"

namespace kavorin {

// Streams a file's new content into a temporary file beside path. commit() flushes it
// and renames it over path; an object destroyed without a successful commit removes
// the temporary file and leaves path as it was. A symbolic link at path stays: its
// target is replaced. The old file's permission bits are kept.
class AtomicWriter {
public:
    // Throws FileError (as `errors` says) when path is a folder, a write-protected file,
    // or the temporary file cannot be made.
    explicit AtomicWriter(const std::string& path, WriteErrors errors = WriteErrors::CannotCreate);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    // Appends bytes; throws FileError::io when writing fails.
    void write(const char* data, std::size_t size);
    // Replaces path with what was written; throws FileError on failure.
    void commit();
    std::size_t written() const { return written_; }

private:
    std::string path_;
    std::string target_;
    std::string tempPath_;
    WriteErrors errors_;
    int fd_ = -1;
    std::size_t written_ = 0;
    bool committed_ = false;
};

}  // namespace kavorin
