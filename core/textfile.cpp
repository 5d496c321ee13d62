#include "core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "core/errors.h"

namespace kavorin {

namespace {

// Code points of the Windows-1252 bytes 0x80 to 0x9F. The five bytes that the code page
// leaves undefined map to the C1 control with the same number, as Windows does.
constexpr char32_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 character at i and moves i behind it. A malformed sequence (bad lead
// byte, cut off, overlong, surrogate, beyond U+10FFFF) gives U+FFFD for its first byte.
char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 1) return text[i++];
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int k = 0; k < 32; ++k)
        if (kHighControls[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

std::string validUtf8(const std::string& bytes, std::size_t start) {
    std::string out;
    out.reserve(bytes.size() - start);
    for (std::size_t i = start; i < bytes.size();) appendUtf8(out, nextCodePoint(bytes, i));
    return out;
}

std::string utf16ToUtf8(const std::string& bytes, std::size_t start, bool bigEndian) {
    std::string out;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // A lone byte at the end is no whole code unit and is dropped.
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
        appendUtf8(out, c);
    }
    return out;
}

// Whether the bytes hold at least one non-ASCII character and are well-formed UTF-8
// throughout. Windows-1252 text with letters beyond ASCII practically never is.
bool isNonAsciiUtf8(const std::string& bytes) {
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        nextCodePoint(bytes, i);
        if (i - start < 2) return false;  // a malformed sequence moves on by one byte
        nonAscii = true;
    }
    return nonAscii;
}

bool startsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

}  // namespace

std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return out;
}

std::string utf8ToCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += cp1252Byte(nextCodePoint(text, i));
    return out;
}

std::string decodeText(const std::string& bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) return validUtf8(bytes, 3);
    if (startsWith(bytes, "\xFF\xFE", 2)) return utf16ToUtf8(bytes, 2, false);
    if (startsWith(bytes, "\xFE\xFF", 2)) return utf16ToUtf8(bytes, 2, true);
    if (isNonAsciiUtf8(bytes)) return bytes;
    return cp1252ToUtf8(bytes);
}

bool LineReader::next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string_view::npos) {
        line = text_.substr(at_);
        at_ = text_.size();
        return true;
    }
    line = text_.substr(at_, end - at_);
    at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::size_t LineReader::count(std::string_view text) {
    LineReader reader(text);
    std::size_t n = 0;
    for (std::string_view line; reader.next(line);) ++n;
    return n;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    for (std::string_view line; reader.next(line);) lines.emplace_back(line);
    return lines;
}

std::string readFileBytes(const std::string& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) throw FileError::cannotOpen(path, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw FileError::cannotOpen(path, errno);
    if (S_ISDIR(info.st_mode)) throw FileError::cannotOpen(path, EISDIR);
    std::string bytes;
    // Room for the whole file at once: grown piece by piece, the text would take up to
    // twice its size, and three times while it moves.
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError::io(errno);
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

// The byte-order marks that decodeText knows, in the order it tests them.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Appends the next piece of the file to bytes; false at the end of the file.
bool readInto(int fd, std::string& bytes) {
    char buffer[kPieceBytes];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError::io(errno);
        bytes.append(buffer, static_cast<std::size_t>(got));
        return got > 0;
    }
}

bool hasNonAscii(const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Whether decodeText keeps the bytes as they stand, which it does for well-formed UTF-8
// only: text it takes as Windows-1252 grows, since each of its non-ASCII bytes becomes
// two or three. The line break in front keeps a mark at the start of the line from
// being taken as the file's. A line break cannot stand inside a UTF-8 sequence, so a
// file is well-formed exactly when each of its lines is.
bool isWellFormedUtf8(const std::string& bytes) {
    const std::string probe = "\n" + bytes;
    return decodeText(probe) == probe;
}

}  // namespace

TextFileLines::TextFileLines(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw FileError::cannotOpen(path, errno);
    Descriptor owner{fd_};
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw FileError::cannotOpen(path, errno);
    if (S_ISDIR(info.st_mode)) throw FileError::cannotOpen(path, EISDIR);
    while (!atEnd_ && bytes_.size() < kUtf8Mark.size()) atEnd_ = !readInto(fd_, bytes_);
    const auto take = [this](std::string_view mark) {
        if (!bytes_.starts_with(mark)) return false;
        bytes_.erase(0, mark.size());
        return true;
    };
    if (take(kUtf8Mark))
        encoding_ = Encoding::Utf8;
    else if (take(kUtf16LeMark))
        encoding_ = Encoding::Utf16Le;
    else if (take(kUtf16BeMark))
        encoding_ = Encoding::Utf16Be;
    decodeRead();
    owner.fd = -1;
}

TextFileLines::~TextFileLines() { ::close(fd_); }

void TextFileLines::readPiece() {
    pending_.erase(0, at_);
    scan_ -= at_;
    at_ = 0;
    if (!atEnd_) atEnd_ = !readInto(fd_, bytes_);
    decodeRead();
}

// UTF-16 is decoded here (by decodeText, a whole number of code units at a time, a high
// surrogate at the end waiting for the unit after it); the other encodings keep the bytes
// as they stand.
void TextFileLines::decodeRead() {
    if (encoding_ != Encoding::Utf16Le && encoding_ != Encoding::Utf16Be) {
        pending_ += bytes_;
        bytes_.clear();
        return;
    }
    const bool bigEndian = encoding_ == Encoding::Utf16Be;
    std::size_t whole = atEnd_ ? bytes_.size() : bytes_.size() & ~std::size_t{1};
    if (!atEnd_ && whole >= 2) {
        const auto a = static_cast<unsigned char>(bytes_[whole - 2]);
        const auto b = static_cast<unsigned char>(bytes_[whole - 1]);
        const unsigned unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit <= 0xDBFF) whole -= 2;
    }
    std::string piece(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    piece.append(bytes_, 0, whole);
    bytes_.erase(0, whole);
    pending_ += decodeText(piece);
}

void TextFileLines::noteLine(const std::string& line) {
    if (encoding_ == Encoding::Unmarked && !malformed_ && hasNonAscii(line)) {
        nonAscii_ = true;
        malformed_ = !isWellFormedUtf8(line);
    }
}

bool TextFileLines::next(std::string& line) {
    for (;;) {
        const std::size_t end = pending_.find_first_of("\r\n", scan_);
        // A CR at the end of what has been read may be the first half of a CR LF.
        const bool crAtEdge = end != std::string::npos && pending_[end] == '\r' && end + 1 == pending_.size();
        if (end != std::string::npos && (atEnd_ || !crAtEdge)) {
            line.assign(pending_, at_, end - at_);
            at_ = end + 1;
            if (pending_[end] == '\r' && at_ < pending_.size() && pending_[at_] == '\n') ++at_;
            scan_ = at_;
            noteLine(line);
            return true;
        }
        if (atEnd_) {
            // A last line without a break; a break at the very end adds no line.
            if (at_ == pending_.size()) return false;
            line.assign(pending_, at_);
            at_ = scan_ = pending_.size();
            noteLine(line);
            return true;
        }
        scan_ = end != std::string::npos ? end : pending_.size();
        readPiece();
    }
}

std::string TextFileLines::decoded(const std::string& line) const {
    switch (encoding_) {
        case Encoding::Unmarked:
            return nonAscii_ && !malformed_ ? line : cp1252ToUtf8(line);
        case Encoding::Utf8:
            return decodeText(std::string(kUtf8Mark) + line);
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            break;
    }
    return line;  // decoded as it was read
}

std::vector<std::string> readTextLines(const std::string& path) {
    return splitLines(decodeText(readFileBytes(path)));
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    // A character the code page lacks (a Polish or Cyrillic name, a path in such a
    // folder) would come back as '?'; such a file is written in UTF-8 behind a
    // byte-order mark instead, which every reader of the program decodes.
    bool fits = true;
    for (const auto& line : lines) fits = fits && cp1252ToUtf8(utf8ToCp1252(line)) == line;
    std::string bytes = fits ? "" : "\xEF\xBB\xBF";
    for (const auto& line : lines) bytes += (fits ? utf8ToCp1252(line) : line) + "\r\n";
    writeFileAtomic(path, bytes);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace kavorin
