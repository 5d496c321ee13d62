#pragma once
// Text files as the program reads and writes them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin {

// Windows-1252 <-> UTF-8 (unmappable characters become '?').
std::string cp1252ToUtf8(const std::string& bytes);
std::string utf8ToCp1252(const std::string& text);

// Decodes a whole file's bytes: a byte-order mark selects UTF-8 (EF BB BF),
// UTF-16 LE (FF FE) or UTF-16 BE (FE FF) and is dropped; without a mark, text that is
// well-formed UTF-8 and holds non-ASCII bytes is UTF-8; anything else is Windows-1252.
std::string decodeText(const std::string& bytes);

// Splits at CR LF, LF or CR; a line break at the very end adds no empty line.
std::vector<std::string> splitLines(const std::string& text);

// The lines of a text one at a time, split as splitLines splits them, as views into
// the text (which must outlive the reader); for texts too long to copy line by line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // The next line; false after the last one.
    bool next(std::string_view& line);
    // Number of lines of the whole text.
    static std::size_t count(std::string_view text);

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The lines of a text file read a piece at a time, so that memory stays bounded by the
// longest line whatever the size of the file; split as splitLines splits them. Lines of
// a file with a UTF-16 mark come decoded. The others come as their bytes: whether a
// file without a mark is UTF-8 or Windows-1252 is known only at its end, and both keep
// every ASCII character as it is. decoded() then gives a line as readTextLines gives it.
// A file that cannot be opened (or is a folder) throws FileError::cannotOpen, a failed
// read FileError::io.
class TextFileLines {
public:
    explicit TextFileLines(const std::string& path);
    ~TextFileLines();
    TextFileLines(const TextFileLines&) = delete;
    TextFileLines& operator=(const TextFileLines&) = delete;

    // The next line; false after the last one.
    bool next(std::string& line);
    // A line that next() gave, decoded as decodeText decodes it within the whole file;
    // for a file without a mark, right only once next() has returned false.
    std::string decoded(const std::string& line) const;

private:
    enum class Encoding { Unmarked, Utf8, Utf16Le, Utf16Be };
    void readPiece();   // drops what was given out, reads and decodes the next piece
    void decodeRead();  // moves what has been read into pending_, decoded where UTF-16
    void noteLine(const std::string& line);

    int fd_ = -1;
    Encoding encoding_ = Encoding::Unmarked;
    std::string bytes_;    // read, not yet decoded (a UTF-16 unit or pair cut off)
    std::string pending_;  // decoded text not yet given out as lines, from at_ on
    std::size_t at_ = 0;
    std::size_t scan_ = 0;     // where the search for the next break goes on
    bool atEnd_ = false;
    bool nonAscii_ = false;    // without a mark: a byte above 0x7F seen
    bool malformed_ = false;   // without a mark: a line that is no well-formed UTF-8 seen
};

// Reads a file's bytes whole. A file that cannot be opened (or is a folder) throws
// FileError::cannotOpen ("Datei %s kann nicht geöffnet werden. %s"), a failed read
// FileError::io.
std::string readFileBytes(const std::string& path);

// Reads a text file into UTF-8 lines (readFileBytes, decodeText, splitLines).
std::vector<std::string> readTextLines(const std::string& path);

// Writes the lines in Windows-1252 with CR LF after every line, the last included; in
// UTF-8 behind a byte-order mark when a line holds a character Windows-1252 lacks.
// Goes through a temporary file in the same folder, so the target is never left cut
// off. A target that cannot be created throws FileError::cannotCreate.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// How writeFileAtomic reports a file that cannot be made or replaced.
enum class WriteErrors {
    CannotCreate,  // FileError::cannotCreate ("Datei "%s" kann nicht erstellt werden. %s")
    Plain,         // FileError::io, the plain text of the cause, as record files report it
};

// Writes bytes to path through a temporary file in the same folder that then replaces
// path, keeping the old file's permission bits. Throws FileError (as `errors` says)
// when the file cannot be made, FileError::io when writing fails; on failure path is
// untouched and the temporary file is removed.
void writeFileAtomic(const std::string& path, const std::string& bytes,
                     WriteErrors errors = WriteErrors::CannotCreate);

bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

}  // namespace kavorin
