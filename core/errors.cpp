#include "core/errors.h"

#include <cerrno>

namespace kavorin {

RangeError::RangeError() : KavorinError(ErrorKind::Range, "Fehler bei Bereichsprüfung") {}

OverflowError::OverflowError() : KavorinError(ErrorKind::Overflow, "Integerüberlauf") {}

ConvertError ConvertError::integer(const std::string& text) {
    return ConvertError("'" + text + "' ist kein gültiger Integerwert");
}

ConvertError ConvertError::floating(const std::string& text) {
    return ConvertError("'" + text + "' ist kein gültiger Gleitkommawert");
}

ConvertError ConvertError::date(const std::string& text) {
    return ConvertError("'" + text + "' ist kein gültiges Datum");
}

namespace {

std::string listIndexMessage(int index, int count, const std::string& className) {
    std::string message = "Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ")";
    if (count <= 0) return message + ". " + className + " ist leer";
    return message + ". " + className + "-Bereich ist 0.." + std::to_string(count - 1);
}

}  // namespace

ListIndexError::ListIndexError(int index, int count, const std::string& className)
    : KavorinError(ErrorKind::ListIndex, listIndexMessage(index, count, className)) {}

FileError FileError::cannotOpen(const std::string& path, int err) {
    return FileError("Datei " + path + " kann nicht geöffnet werden. " + systemErrorText(err));
}

FileError FileError::cannotCreate(const std::string& path, int err) {
    return FileError("Datei \"" + path + "\" kann nicht erstellt werden. " + systemErrorText(err));
}

FileError FileError::cannotWrite(const std::string& path) {
    return FileError("In " + path + " kann nicht geschrieben werden");
}

FileError FileError::io(int err) { return FileError(systemErrorText(err)); }

std::string systemErrorText(int err) {
    switch (err) {
        case ENOENT:
            return "Datei nicht gefunden";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return "Dateizugriff verweigert";
        case ENOSPC:
            return "Nicht genügend Speicherplatz auf dem Datenträger";
        default:
            return "E/A-Fehler " + std::to_string(err);
    }
}

namespace {

// The code point of the last character of a UTF-8 text; a broken sequence at the end
// counts as its last byte.
unsigned lastCodePoint(const std::string& text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = text.size() - start;
    const std::size_t expected = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected != length) return static_cast<unsigned char>(text.back());
    unsigned code = expected == 1 ? lead : lead & (0x7F >> expected);
    for (std::size_t i = start + 1; i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

}  // namespace

std::string standardErrorText(const std::string& message) {
    if (!message.empty() && lastCodePoint(message) > '.') return message + ".";
    return message;
}

}  // namespace kavorin
