#pragma once
// Where the program keeps its data, and the system's serial number.
#include <cstdint>
#include <string>

namespace kavorin {

inline constexpr int CSIDL_APPDATA = 26;

// The per-user application-data folder ($XDG_DATA_HOME, else ~/.local/share), without
// a trailing "/"; empty when it cannot be obtained. Only CSIDL_APPDATA is known.
std::string GetShellFolder(int folderId);

// The root file system's id as unsigned decimal, at most its first 8 characters;
// "11335577" when it cannot be read. The drive letter is kept for the callers' sake.
std::string GetHDSerialID(char16_t drive);
// The formatting part, for a given 32-bit serial.
std::string serialText(std::uint32_t serial);

// The temporary folder ($TMPDIR, else /tmp) with a trailing "/".
std::string tempFolder();
// The program's own folder for temporary files, with a trailing "/": "Kavorin" in the
// user's cache folder ($XDG_CACHE_HOME, else ~/.cache), else "Kavorin-<user id>" in
// tempFolder(). Only named here; a download makes it (mode 0700) when it is missing
// and refuses it when it is not a real folder of this user's own (one that others may
// enter is closed first).
std::string programTempFolder();
// The program's temporary file "tmp.tmp" in programTempFolder(), whatever the length of
// the folder's name (never a bare name in the working folder).
std::string tempFilePath();

// Creates one folder level with mode 0700 (only its owner may enter it: the data
// folder holds the syndicate's rows); the parent must exist. An existing folder is
// left as it is. Returns whether a folder exists at path afterwards.
bool createFolder(const std::string& path);
// Creates a folder with any missing parents, each made as createFolder makes it (the
// mode the XDG rules ask for the folders of a user's data and cache).
bool createFolders(const std::string& path);

}  // namespace kavorin
