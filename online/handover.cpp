/*
 * Builds the German messages around the hand-over to the installer and writes the shell script
 * that deletes the program file once the program has ended. GetTmpFileName reserves a unique "uis"
 * name by creating its ".tmp" file exclusively. writeHandoverScript takes that name with ".sh",
 * creates the script exclusively without following links, and fills it with handoverScript's text,
 * in which every path is passed through shellQuote. Failures are thrown as FileError.
 */
#include "online/handover.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "core/errors.h"
#include "core/jpeg.h"

namespace kavorin {

namespace {

// "... durch Doppelklick auf die Datei "update.exe" im Verzeichnis <folder>"
std::string installerPlace(const std::string& anwPfad) {
    // anwPfad is used as given, so it must already end in its separator; all three messages share
    // this phrase.
    return "auf die Datei \"update.exe\" im Verzeichnis " + anwPfad;
}

// Five checks a second for sixty seconds give the script 300 rounds at most.
constexpr int kChecksPerSecond = 5;
constexpr int kMaxWaitSeconds = 60;

}  // namespace

std::string installConfirmText(const std::string& anwPfad) {
    // The "\r\r" puts a blank line between the explanation and the question.
    return "Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. "
           "Die Programm-Datei wird gelöscht und das Update gestartet. Wenn etwas schief läuft, bitte das "
           "Update manuell durch Doppelklick " +
           installerPlace(anwPfad) + " starten.\r\rSoll fortgefahren werden?";
}

std::string installStartFailedText(const std::string& appName, const std::string& anwPfad) {
    return "Update konnte nicht gestartet werden. Bitte schließen Sie " + appName +
           " und starten Sie das Update manuell durch Doppelklick " + installerPlace(anwPfad) + ".";
}

std::string installDeclinedText(const std::string& anwPfad, const std::string& programFile) {
    return "Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch "
           "Doppelklick " +
           installerPlace(anwPfad) + " starten.\r\rZuvor muss das Programm geschlossen und die Datei \"" +
           programFile + "\" gelöscht werden.";
}

// Example: it's becomes 'it'\''s': the quote is closed, an escaped quote follows, and the quote is
// opened again.
std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string GetTmpFileName(const std::string& folder, const std::string& ext) {
    // A new generator is seeded from random_device on every call.
    std::random_device seed;
    std::mt19937 random(seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char hex[8];
        // Masking to 0xFFFF leaves at most four unpadded hexadecimal digits, so 0x00A3 gives
        // "uisA3"; the eight-byte buffer holds them with the terminator.
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(random() & 0xFFFF));
        const std::string stem = folder + "uis" + hex;
        // O_EXCL makes the creation fail with EEXIST when the name is taken, so a returned name is
        // one this call made; 0600 limits the file to its owner.
        const int fd = ::open((stem + ".tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            // The ".tmp" file stays as the reservation; the returned name differs from it only in
            // the extension.
            return stem + ext;
        }
        lastError = errno;
        // Any other error, such as a missing or unwritable folder, ends the attempts at once; 100
        // taken names in a row end them too.
        if (lastError != EEXIST) break;
    }
    throw FileError::cannotCreate(folder + "uis*.tmp", lastError);
}

std::string handoverScript(const std::string& programFile, const std::string& scriptPath, pid_t pid) {
    const int checks = kChecksPerSecond * kMaxWaitSeconds;
    std::string s;
    s += "#!/bin/sh\n";
    s += "# Removes the program file once the program has ended, then its folder when it is\n";
    s += "# empty, then this script.\n";
    s += "prog=" + shellQuote(programFile) + "\n";
    s += "dir=" + shellQuote(folderOf(programFile)) + "\n";
    s += "self=" + shellQuote(scriptPath) + "\n";
    // 0 and -1 would name a process group or every process: no waiting then.
    if (pid > 1) {
        s += "pid=" + std::to_string(pid) + "\n";
        s += "n=0\n";
        // kill -0 only tests whether the process exists. The loop ends when it has gone or after
        // 300 rounds.
        s += "while kill -0 \"$pid\" 2>/dev/null && [ \"$n\" -lt " + std::to_string(checks) + " ]; do\n";
        // Where sleep refuses a fraction of a second, the fallback waits a whole second instead.
        s += "  sleep 0.2 2>/dev/null || sleep 1\n";
        s += "  n=$((n + 1))\n";
        s += "done\n";
    }
    // The "--" keeps a path beginning with "-" from being read as an option; -f keeps a missing
    // file from being an error.
    s += "rm -f -- \"$prog\"\n";
    // rmdir removes the folder only when it is empty; its message otherwise is discarded.
    s += "rmdir -- \"$dir\" 2>/dev/null\n";
    // The script removes itself last, after the other steps.
    s += "rm -f -- \"$self\"\n";
    s += "exit 0\n";
    return s;
}

std::string writeHandoverScript(const std::string& tempDir, const std::string& programFile, pid_t pid) {
    // The temporary folder is shared: the script is a new file made here, never an entry
    // that is there already (a file or link planted under the name is neither written
    // nor followed). A name that is taken is given up, with its ".tmp" file, for another.
    int lastError = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string script = GetTmpFileName(tempDir, ".sh");
        const int fd = ::open(script.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            lastError = errno;
            ::unlink((script.substr(0, script.size() - 3) + ".tmp").c_str());
            if (lastError != EEXIST) break;
            continue;
        }
        const std::string text = handoverScript(programFile, script, pid);
        int err = 0;
        // Short writes continue from where they stopped, EINTR retries, and a write of zero bytes
        // counts as ENOSPC.
        for (std::size_t done = 0; done < text.size() && err == 0;) {
            const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
            if (put > 0)
                done += static_cast<std::size_t>(put);
            else if (put == 0 || errno != EINTR)
                err = put == 0 ? ENOSPC : errno;
        }
        // A failing close counts only when no write error came first, so the first error is the
        // one thrown.
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) {
            ::unlink(script.c_str());
            throw FileError::io(err);
        }
        return script;
    }
    throw FileError::cannotCreate(tempDir + "uis*.sh", lastError);
}

}  // namespace kavorin
