#pragma once
// Typed errors with the German messages the user sees in the standard error box.
#include <stdexcept>
#include <string>

namespace kavorin {

enum class ErrorKind { Range, Overflow, Conversion, ListIndex, File, General };

class KavorinError : public std::runtime_error {
public:
    KavorinError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// "Fehler bei Bereichsprüfung"
class RangeError : public KavorinError {
public:
    RangeError();
};

// "Integerüberlauf"
class OverflowError : public KavorinError {
public:
    OverflowError();
};

// "'%s' ist kein gültiger Integerwert" and its float and date relatives.
class ConvertError : public KavorinError {
public:
    explicit ConvertError(const std::string& message) : KavorinError(ErrorKind::Conversion, message) {}
    static ConvertError integer(const std::string& text);
    static ConvertError floating(const std::string& text);
    static ConvertError date(const std::string& text);
};

// "Listenindex außerhalb des gültigen Bereichs (%d)" + ". TStringList ist leer" or
// ". TStringList-Bereich ist 0..%d".
class ListIndexError : public KavorinError {
public:
    ListIndexError(int index, int count, const std::string& className = "TStringList");
};

// File errors: opening, creating, writing.
class FileError : public KavorinError {
public:
    explicit FileError(const std::string& message) : KavorinError(ErrorKind::File, message) {}
    // "Datei %s kann nicht geöffnet werden. %s"
    static FileError cannotOpen(const std::string& path, int err);
    // "Datei "%s" kann nicht erstellt werden. %s"
    static FileError cannotCreate(const std::string& path, int err);
    // "In %s kann nicht geschrieben werden"
    static FileError cannotWrite(const std::string& path);
    // The plain file-error text for an errno value ("Datei nicht gefunden",
    // "Dateizugriff verweigert", ... or "E/A-Fehler %d").
    static FileError io(int err);
};

// German text for an errno value, used inside the file messages.
std::string systemErrorText(int err);

// The standard error box's text: the message with a full stop added when its last
// character has a higher code than the full stop.
std::string standardErrorText(const std::string& message);

}  // namespace kavorin
