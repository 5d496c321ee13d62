#pragma once
// The program's only network routine: fetching a whole file from an HTTPS address.
#include <cstdint>
#include <string>

namespace kavorin {

struct SharedData;

inline constexpr std::int64_t KiB = 1024;
inline constexpr std::int64_t MiB = 1024 * KiB;

// What a transfer may take before it counts as failed. Every download ends: by its
// size, by a stall, or by an average speed too low for too long. The limits apply to
// each of the two fetches of a download on its own.
struct DownloadLimits {
    std::int64_t maxBytes = 256 * MiB;   // a body larger than this (announced or arriving) fails
    long connectSeconds = 20;            // connecting, TLS handshake included
    long stallSeconds = 30;              // no data at all for this long ends the transfer
    long lowSpeedBytesPerSecond = 1024;  // an average below this over a span of ...
    long lowSpeedSeconds = 60;           // ... this many seconds ends it (spans counted from the start)
};

// The limits for what each download fetches: a rows file (far above the largest file
// the entry window writes), the installer, the version-information file.
inline constexpr DownloadLimits RowsFileLimits{256 * MiB};
inline constexpr DownloadLimits InstallerLimits{1024 * MiB};
inline constexpr DownloadLimits VersionFileLimits{1 * MiB};

// Fetches quelle twice: the first answer goes to tempFile and decides by its size
// whether the download counts (more than 3 bytes); the second answer replaces ziel.
// Returns true when ziel holds the second answer; false when the address cannot be
// fetched (no connection, refused or untrusted server, an answer whose HTTP status is
// not a success, a transfer cut off), an answer passes one of the limits (larger than
// maxBytes, stalled, too slow), or the first answer held 3 bytes or fewer. ziel is
// replaced only by a complete second answer, so an existing ziel stays whole on every
// failure.
// File errors (tempFile or ziel cannot be written, ziel is a folder) throw FileError.
// tempFile's folder must be private: a real folder (not a link) of this user's own
// that group and others cannot enter; a missing one is made so (mode 0700), any other
// is refused with FileError ("Dateizugriff verweigert"). The first copy is made new
// there (mode 0600, never through a link; a file left at tempFile goes first) and is
// removed as soon as it has decided, on success and failure alike.
// Only https addresses are fetched, redirects are followed only to https addresses,
// certificates and host names are always checked. The CA bundle is the system's, or
// the file named by CURL_CA_BUNDLE (else SSL_CERT_FILE) when set. The agent name is
// the program name; the system's proxy variables apply.
bool herunterladen(const std::string& tempFile, const std::string& quelle, const std::string& ziel,
                   const DownloadLimits& limits = {});
// The same with the program's TempFile.
bool herunterladen(const SharedData& data, const std::string& quelle, const std::string& ziel,
                   const DownloadLimits& limits);

// Size in bytes of the directory entry (files and folders alike), -1 when there is none.
std::int64_t GetFileSizeEx(const std::string& AFileName);

}  // namespace kavorin
