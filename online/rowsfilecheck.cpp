#include "online/rowsfilecheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/textfile.h"
#include "evaluation/spielreihen.h"

namespace kavorin {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

// The byte-order marks that decodeText knows, in the order it tests them.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

enum class Encoding {
    Unmarked,  // UTF-8 when the whole file is well-formed UTF-8 with a non-ASCII byte, else Windows-1252
    Utf8,
    Utf16Le,
    Utf16Be,
};

// A file opened for reading, closed when it goes out of scope.
class InputFile {
public:
    explicit InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) throw FileError::cannotOpen(path, errno);
    }
    ~InputFile() { ::close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Appends the next piece of the file to bytes; false at the end of the file.
    bool readInto(std::string& bytes) {
        char buffer[kPieceBytes];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw FileError::io(errno);
            bytes.append(buffer, static_cast<std::size_t>(got));
            return got > 0;
        }
    }

private:
    int fd_;
};

// The file's encoding by its byte-order mark, which is dropped from bytes.
Encoding takeMark(std::string& bytes) {
    const auto take = [&bytes](std::string_view mark) {
        if (!bytes.starts_with(mark)) return false;
        bytes.erase(0, mark.size());
        return true;
    };
    if (take(kUtf8Mark)) return Encoding::Utf8;
    if (take(kUtf16LeMark)) return Encoding::Utf16Le;
    if (take(kUtf16BeMark)) return Encoding::Utf16Be;
    return Encoding::Unmarked;
}

// The text of the bytes read so far, as far as it can be decoded, taken out of bytes.
// UTF-16 is decoded here (by decodeText, a whole number of code units at a time, a
// high surrogate at the end waiting for the unit after it). The other encodings keep
// the bytes as they stand: lines split at CR and LF, and a ticket row's check looks only
// at ASCII characters (blanks, commas, quotes, signs, digits); UTF-8 and Windows-1252
// both keep every ASCII byte as it is and turn any other byte into non-ASCII ones, so
// the check comes out the same on the bytes as on either decoded text.
std::string takeText(Encoding encoding, std::string& bytes, bool atEnd) {
    if (encoding == Encoding::Unmarked || encoding == Encoding::Utf8) return std::exchange(bytes, {});
    const bool bigEndian = encoding == Encoding::Utf16Be;
    std::size_t whole = atEnd ? bytes.size() : bytes.size() & ~std::size_t{1};
    if (!atEnd && whole >= 2) {
        const auto a = static_cast<unsigned char>(bytes[whole - 2]);
        const auto b = static_cast<unsigned char>(bytes[whole - 1]);
        const unsigned unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit <= 0xDBFF) whole -= 2;
    }
    std::string piece(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    piece.append(bytes, 0, whole);
    bytes.erase(0, whole);
    return decodeText(piece);
}

bool hasNonAscii(const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Whether decodeText keeps the bytes as they stand, which it does for well-formed UTF-8
// only: text it takes as Windows-1252 grows, since each of its non-ASCII bytes becomes
// two or three. The line break in front keeps a mark at the start of the line from
// being taken as the file's.
bool isWellFormedUtf8(const std::string& bytes) {
    const std::string probe = "\n" + bytes;
    return decodeText(probe) == probe;
}

// The file's lines as the pieces of its text come in, split as splitLines splits them
// (CR LF, LF or CR; a break at the very end adds no line), each checked as the reader
// takes it.
class LineCheck {
public:
    explicit LineCheck(Encoding encoding) : encoding_(encoding) {}

    // Takes the next piece of text; false once a line is refused.
    bool feed(std::string_view text) {
        std::size_t at = 0;
        if (afterCr_ && !text.empty()) {
            if (text[0] == '\n') at = 1;
            afterCr_ = false;
        }
        while (at < text.size()) {
            const std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string_view::npos) {
                line_.append(text.substr(at));
                return true;
            }
            line_.append(text.substr(at, end - at));
            if (!endLine()) return false;
            at = end + 1;
            if (text[end] == '\r') {
                if (at == text.size())
                    afterCr_ = true;
                else if (text[at] == '\n')
                    ++at;
            }
        }
        return true;
    }

    // The end of the file: a last line without a break.
    void finish() {
        if (!line_.empty()) endLine();
    }

    RowsFileCheck result(const FormatSettings& fs) const {
        RowsFileCheck check;
        if (refused_ || lines_ < 3) return check;  // the reader needs lines 1 to 3
        try {
            strToFloat(decoded(line1_), fs);
        } catch (const ConvertError&) {
            return check;
        }
        check.readable = true;
        check.line2 = decoded(line2_);
        return check;
    }

private:
    bool endLine() {
        const std::size_t index = lines_++;
        if (encoding_ == Encoding::Unmarked && !malformed_ && hasNonAscii(line_)) {
            nonAscii_ = true;
            malformed_ = !isWellFormedUtf8(line_);
        }
        if (index == 0)
            line1_ = line_;
        else if (index == 1)
            line2_ = line_;
        else if (index >= 3 && !isReadableRowLine(line_))
            refused_ = true;
        line_.clear();
        return !refused_;
    }

    // A line as decodeText decodes it within the whole file.
    std::string decoded(const std::string& bytes) const {
        switch (encoding_) {
            case Encoding::Unmarked:
                return nonAscii_ && !malformed_ ? bytes : cp1252ToUtf8(bytes);
            case Encoding::Utf8:
                return decodeText(std::string(kUtf8Mark) + bytes);
            case Encoding::Utf16Le:
            case Encoding::Utf16Be:
                break;
        }
        return bytes;  // decoded as it was read
    }

    Encoding encoding_;
    std::string line_;  // the line being read
    std::string line1_, line2_;
    std::size_t lines_ = 0;
    bool afterCr_ = false;    // the last piece ended in CR: an LF that follows belongs to it
    bool nonAscii_ = false;   // unmarked file: a byte above 0x7F seen
    bool malformed_ = false;  // unmarked file: a line that is no well-formed UTF-8 seen
    bool refused_ = false;
};

}  // namespace

RowsFileCheck checkRowsFile(const std::string& path, const FormatSettings& fs) {
    InputFile file(path);
    std::string bytes;
    bool atEnd = false;
    while (!atEnd && bytes.size() < kUtf8Mark.size()) atEnd = !file.readInto(bytes);
    const Encoding encoding = takeMark(bytes);
    LineCheck lines(encoding);
    for (;;) {
        if (!lines.feed(takeText(encoding, bytes, atEnd))) return lines.result(fs);
        if (atEnd) break;
        atEnd = !file.readInto(bytes);
    }
    lines.finish();
    return lines.result(fs);
}

}  // namespace kavorin
