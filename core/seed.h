#pragma once
// A new data folder receives the draws file and the sample rows file that come with
// the program, so a first start has every draw up to the release at hand.
#include <string>
#include <vector>

namespace kavorin {

// The folder holding the supplied files: $KAVORIN_DATA_DIR when set, else
// <exeDir>/../share/kavorin (installed), else <exeDir>/../data (build tree); empty when
// none of them holds "GewZahlen.ejz".
std::string findSupplyDir(const std::string& exeDir);

// When anwPfad holds no "GewZahlen.ejz", copies the supplied "GewZahlen.ejz" and every
// supplied "*.kvrow" into it (an existing file of the same name is never overwritten).
// Returns the names of the files copied. Copying errors throw FileError.
std::vector<std::string> seedDataFolder(const std::string& supplyDir, const std::string& anwPfad);

}  // namespace kavorin
