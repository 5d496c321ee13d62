#pragma once
// The data the whole program shares: loaded files, number sets and paths. The program
// owns one instance and hands it to its windows; tests make their own.
#include <string>
#include <vector>

#include "core/numberset.h"
#include "core/records.h"

namespace kavorin {

inline constexpr const char* app_name = "Kavorin";
inline constexpr const char* app_version = "1.2.0.0";
// The caption of the program's windows: "Kavorin 1.2.0.0".
inline std::string appTitle() { return std::string(app_name) + " " + app_version; }

// Base address of the maker's server: KAVORIN_SERVER, else the build-time default.
std::string serverBase();
// The maker's news page: server base + "/kvu/aktuell.html".
std::string Aktuell_Link();

struct SharedData {
    std::string AnwPfad;     // data folder, ending in "/"
    std::string QuotenFile;  // AnwPfad + "EJQuoten.ejq"
    std::string TempFile;    // first copy of a download: the program's own private temporary
                             // folder + "tmp.tmp"; exists only while a download runs
    std::string ser;         // serial number shown under "Seriennummer"

    std::vector<TGewZahlen> EJZ;
    std::vector<NumberSet> GZM1, GZM2;
    std::vector<NumberSet> TM1, TM2;
    std::vector<TQuoten> EJQ;
    TUpdateInfos UIPuf{};
    int AbbildAnz = 0;

    std::string drawsFile() const { return AnwPfad + "GewZahlen.ejz"; }
    std::string settingsFile() const { return AnwPfad + "optionen.ini"; }
};

// Reads the whole quotas file QuotenFile into EJQ. The array is not emptied first: a
// file with at least one record leaves EJQ with exactly its records, a file without
// a whole record leaves EJQ as it was. Errors throw FileError.
void Quoteneinlesen(SharedData& data);

}  // namespace kavorin
