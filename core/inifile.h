#pragma once
// The settings file in the Windows profile format: "[Section]" lines, "key=value"
// lines, Windows-1252, CR LF. Section and key names match without regard to case.
// A value that Windows-1252 cannot hold makes the writer store the file in UTF-8 with
// a byte-order mark, so nothing is lost.
#include <string>

namespace kavorin {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // Readers read nothing from a missing file and give the default.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // An integer text that does not parse (decimal, or hex after "0x" or "$"), or whose
    // value lies outside the signed 32-bit range, gives def.
    int readInteger(const std::string& section, const std::string& key, int def) const;
    // True when the text reads as a non-zero integer; missing key gives def.
    bool readBool(const std::string& section, const std::string& key, bool def) const;

    // Writers replace the key's line, or add it to its section, appending the section
    // when it is missing; the file is created when missing. Failure throws
    // FileError::cannotWrite ("In %s kann nicht geschrieben werden").
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);
    void writeBool(const std::string& section, const std::string& key, bool value);

private:
    std::string path_;
};

}  // namespace kavorin
