#pragma once
// The version check's logic: reading "verinfos.kvu" into UIPuf and comparing the
// published version with the program's own.
#include <string>

#include "core/records.h"

namespace kavorin {

// The version-information file's name in the data folder and its address on the server.
inline constexpr const char* VerInfosName = "verinfos.kvu";
std::string verInfosUrl(const std::string& serverBase);
// The installer: "/downloads/kvuupdate.exe" on the server, "update.exe" in the data folder.
inline constexpr const char* InstallerName = "update.exe";
std::string installerUrl(const std::string& serverBase);

// Reads every whole 24-byte record of the file in turn into UIPuf, so that afterwards
// it holds the last one; a file without a whole record leaves UIPuf as it was. A
// trailing part shorter than a record is ignored. A file that cannot be opened or read
// throws FileError (the records read before a read error stay in UIPuf).
void readVersionInfos(const std::string& path, TUpdateInfos& UIPuf);

// Whether the update panel is offered: the published version text differs from the
// installed one. Exact comparison, character by character and case-sensitive; versions
// are not ordered, so an older published version also counts.
bool updateOffered(const std::string& installed, const std::string& published);

// The messages of the update window.
inline constexpr const char* CheckFailedText = "Die Prüfung hat leider nicht geklappt.\r";
inline constexpr const char* DownloadOfflineText =
    "Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\r\r"
    "Ich breche ab.";
inline constexpr const char* DownloadFailedText =
    "Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal.";
inline constexpr const char* PageOfflineText =
    "Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.";
// The news page cannot be shown: the web engine refuses to run as root with its sandbox
// on, or its helper program is missing.
inline constexpr const char* NewsAsRootText =
    "Die Neuigkeiten können nicht angezeigt werden: Der Browser-Baustein läuft nicht mit "
    "Administratorrechten (root). Bitte starten Sie Kavorin als normaler Benutzer.";
inline constexpr const char* NewsEngineMissingText =
    "Die Neuigkeiten können nicht angezeigt werden: Der Browser-Baustein (QtWebEngineProcess) wurde "
    "nicht gefunden. Bitte installieren Sie Qt WebEngine.";

}  // namespace kavorin
