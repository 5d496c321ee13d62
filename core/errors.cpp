/*
 * Builds the German messages behind the typed errors. The file messages append the errno text from
 * systemErrorText to their own wording, and io uses that text alone with no path.
 * standardErrorText then finishes any message for the error box.
 */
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

// An index of 5 in a list of 3 gives "Listenindex außerhalb des gültigen Bereichs (5).
// TStringList-Bereich ist 0..2". A count of zero or below gives "... ist leer" instead, so no
// range ending in -1 appears.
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

// Several errno values share the text "Dateizugriff verweigert". A value not listed keeps its
// number, as in "E/A-Fehler 5".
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

// "Fehler" ends in 'r' and gains a full stop. A message ending in '.', '!' or ')' (codes at or
// below the full stop) stays as it is, and so does an empty one.
std::string standardErrorText(const std::string& message) {
    // Every character beyond ASCII lies above the full stop, and in UTF-8 each of its
    // bytes does as well: the last byte decides.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace kavorin
