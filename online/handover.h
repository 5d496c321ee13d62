#pragma once
// The hand-over to the installer: the messages around it and the shell script that
// removes the program file once the program has ended.
#include <sys/types.h>

#include <string>

namespace kavorin {

// The question before the hand-over; anwPfad with its closing separator.
std::string installConfirmText(const std::string& anwPfad);
// The installer could not be opened.
std::string installStartFailedText(const std::string& appName, const std::string& anwPfad);
// The user declined; programFile is the name of the program file the user must delete.
std::string installDeclinedText(const std::string& anwPfad, const std::string& programFile);

// The text quoted for a POSIX shell: in single quotes, an inner single quote written as
// '\'' , so blanks, double quotes, "$", backquotes and backslashes stay plain characters.
std::string shellQuote(const std::string& text);

// Asks for a unique empty file "uis" + hexadecimal digits + ".tmp" in the folder (ending
// in "/"), created exclusively, and returns that name with ".tmp" replaced by ext (such
// as ".sh"). The ".tmp" file stays. Throws FileError when no file can be made there.
std::string GetTmpFileName(const std::string& folder, const std::string& ext);

// The script, run by sh: waits until the process pid has ended (checking five times a
// second, at most about a minute), removes the program file, removes its folder when it
// is empty, and removes itself. Every path is quoted for the shell; every step's outcome
// is ignored, so the script always ends.
std::string handoverScript(const std::string& programFile, const std::string& scriptPath, pid_t pid);

// Writes the script for the running program (programFile, pid) to a fresh "uis" name
// with the extension ".sh" in tempDir (ending in "/"), as a new file of its own (an
// entry planted under the name is never written or followed; the name is given up for
// another), and returns its path. Throws FileError when it cannot be written.
std::string writeHandoverScript(const std::string& tempDir, const std::string& programFile, pid_t pid);

}  // namespace kavorin
