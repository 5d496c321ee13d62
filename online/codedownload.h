#pragma once
// The rows-file download by code: the syndicate's rows file lies on the download server
// under a code that members receive privately; it is fetched into the data folder and
// stored under its first date of participation (line 2) + ".kvrow".
#include <functional>
#include <string>

#include "core/format.h"

namespace kavorin {

// The message for every failed download, a refused code included.
inline constexpr const char* CodeNichtKorrekt = "Der Code ist nicht korrekt.";
// The message for a download that is no rows file: one the main window's reader would
// refuse (a captive portal's or a wrong server's page, say), or one whose line 2 names
// no file.
inline constexpr const char* KeineTippreihenDatei =
    "Die heruntergeladene Datei ist keine TG-Tippreihen-Datei.";

// True for a name that stands for one entry of a folder: not empty, not "." or "..",
// without "/" and without control characters (codes 0 to 31 and 127).
bool isPlainFileName(const std::string& name);

// The text as one segment of a URL path: every byte except the unreserved characters
// (letters, digits, "-", ".", "_", "~") as "%XX", so blanks, "?", "#", "%" and non-ASCII
// letters (UTF-8) travel as typed.
std::string percentEncodeSegment(const std::string& text);

// Server base + "/downloads/" + the percent-encoded code.
std::string codeAddress(const std::string& base, const std::string& code);

// The name a downloaded rows file is stored under: its line 2 (unchanged, without
// trimming) + ".kvrow", when that is a plain file name the file system can hold (at most
// 255 bytes); empty when it gives no such name.
std::string rowsFileNameOf(const std::string& line2);

enum class CodeDownloadStatus {
    WrongCode,     // refused code or failed download: CodeNichtKorrekt, nothing stored
    NotARowsFile,  // KeineTippreihenDatei, the download removed
    Kept,          // the user kept the existing file of that name; the download removed
    Stored,        // the rows file is stored under `path`
};

struct CodeDownloadResult {
    CodeDownloadStatus status = CodeDownloadStatus::WrongCode;
    std::string path;  // Stored: the full path of the rows file
};

// What the download needs from outside.
struct CodeDownloadSteps {
    // Fetches an address into a file (herunterladen with the program's TempFile).
    std::function<bool(const std::string& quelle, const std::string& ziel)> fetch;
    // Asked when the rows file's name exists already in the data folder (the file name
    // without its folder); true replaces it.
    std::function<bool(const std::string& fileName)> confirmOverwrite;
    // The user's number format, in which line 1 must be a share count.
    FormatSettings fs = FormatSettings::german();
};

// Downloads the rows file of sCode from base into the data folder AnwPfad (ending in
// "/"):
//  1. a code that is no plain file name is refused before anything is fetched;
//  2. base + "/downloads/" + code is fetched into a temporary file in AnwPfad, so no file
//     of the folder (one named like the code included) is touched by the download;
//  3. the file is read once, a piece at a time (checkRowsFile): one that the main
//     window's reader would refuse, or whose line 1 is no share count, is removed; else
//     its line 2 + ".kvrow" names the rows file, and a file without such a name is
//     removed;
//  4. an existing file of that name is replaced only when confirmOverwrite says so, else
//     the download is removed and the old file stays;
//  5. the download is renamed to its name, so a reader never sees a part of it.
// A file error (data folder not writable, the name taken by a folder) is thrown as
// FileError after the temporary file has been removed.
CodeDownloadResult downloadRowsFile(const std::string& AnwPfad, const std::string& base,
                                    const std::string& sCode, const CodeDownloadSteps& steps);

}  // namespace kavorin
