#pragma once
// Headerless files of fixed-size records. The host is little-endian (x86-64, ARM64),
// so a record's memory image is its file image.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"

namespace kavorin {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "record files are little-endian images");

// Reads all whole records of recordSize bytes; a trailing part shorter than a record
// is never read. The file is opened for reading and writing, as every record file of
// the program, so a write-protected file cannot be read either. Opening errors throw
// FileError::io with the text of the cause; a read error in the middle throws as well.
std::string readRecordBytes(const std::string& path, std::size_t recordSize);

// Reads the file as readRecordBytes does and hands every whole record to onRecord as
// it is read, so a read error in the middle leaves the caller with the records before it.
void forEachRecord(const std::string& path, std::size_t recordSize,
                   const std::function<void(const char* record)>& onRecord);

template <typename T>
std::vector<T> readRecordFile(const std::string& path) {
    const std::string bytes = readRecordBytes(path, sizeof(T));
    std::vector<T> out(bytes.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

// Writes the whole file through a temporary file in the same folder that replaces
// the old one; a failure leaves the old file as it was and throws FileError::io with
// the text of the cause ("Dateizugriff verweigert", "E/A-Fehler %d", ...).
void writeRecordBytes(const std::string& path, const std::string& bytes);

template <typename T>
void writeRecordFile(const std::string& path, const std::vector<T>& records) {
    writeRecordBytes(path,
                     std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(T)));
}

}  // namespace kavorin
