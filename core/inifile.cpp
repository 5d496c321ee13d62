#include "core/inifile.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/format.h"
#include "core/textfile.h"

namespace kavorin {

namespace {

using Lines = std::vector<std::string>;

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of the section that a "[name]" line opens.
std::optional<std::string> sectionName(const std::string& line) {
    const std::string text = trimBlanks(line);
    if (text.empty() || text[0] != '[') return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trimBlanks(text.substr(1, close - 1));
}

// The key of a "key=value" line; a non-empty line without "=" is a key without value.
std::string keyName(const std::string& line) { return trimBlanks(line.substr(0, line.find('='))); }

// Index of the line that opens the section, or lines.size().
std::size_t findSection(const Lines& lines, const std::string& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && sameName(*name, section)) return i;
    }
    return lines.size();
}

// End of the section opened at line start: the next section line or the end.
std::size_t sectionEnd(const Lines& lines, std::size_t start) {
    std::size_t i = start + 1;
    while (i < lines.size() && !sectionName(lines[i])) ++i;
    return i;
}

// Index of the key's line in the section opened at start, or lines.size().
std::size_t findKey(const Lines& lines, std::size_t start, const std::string& key) {
    const std::size_t end = sectionEnd(lines, start);
    for (std::size_t i = start + 1; i < end; ++i)
        if (!trimBlanks(lines[i]).empty() && sameName(keyName(lines[i]), key)) return i;
    return lines.size();
}

// The value as the profile functions give it: without surrounding blanks, and without one
// pair of enclosing quotes.
std::string valueOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    std::string value = trimBlanks(line.substr(equals + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string fullPath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// A line break inside a value would make lines of its own (even a section or another
// key); it is written as a blank.
std::string singleLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    return value;
}

// Saves the lines as every text file of the program: Windows-1252 with CR LF, UTF-8
// behind a byte-order mark when the code page cannot hold them.
void saveLines(const std::string& path, const Lines& lines) { writeTextLines(path, lines); }

}  // namespace

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    if (!fileExists(path_)) return def;
    Lines lines;
    try {
        lines = readTextLines(path_);
    } catch (const FileError&) {
        return def;  // an unreadable file reads like a missing one
    }
    const std::size_t start = findSection(lines, section);
    if (start == lines.size()) return def;
    const std::size_t line = findKey(lines, start, key);
    return line == lines.size() ? def : valueOf(lines[line]);
}

int IniFile::readInteger(const std::string& section, const std::string& key, int def) const {
    int value = def;
    return tryStrToInt(readString(section, key, ""), value) ? value : def;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + singleLine(value);
    try {
        Lines lines;
        if (fileExists(path_)) lines = readTextLines(path_);
        const std::size_t start = findSection(lines, section);
        if (start == lines.size()) {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else if (const std::size_t line = findKey(lines, start, key); line != lines.size()) {
            lines[line] = entry;
        } else {
            // After the section's last non-empty line, so blank lines before the next
            // section stay where they are.
            std::size_t at = sectionEnd(lines, start);
            while (at > start + 1 && trimBlanks(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
        saveLines(path_, lines);
    } catch (const FileError&) {
        throw FileError::cannotWrite(fullPath(path_));
    }
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace kavorin
