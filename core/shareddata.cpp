#include "core/shareddata.h"

#include <cstdlib>
#include <cstring>

#include "core/recordfile.h"

namespace kavorin {

std::string serverBase() {
    const char* env = std::getenv("KAVORIN_SERVER");
    std::string base = (env != nullptr && *env != '\0') ? env : KAVORIN_DEFAULT_SERVER;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string Aktuell_Link() { return serverBase() + "/kvu/aktuell.html"; }

void Quoteneinlesen(SharedData& data) {
    // Grow EJQ one record at a time, overwriting what is there: after one whole record
    // the array holds exactly the records read so far, even if a later read fails.
    std::size_t n = 0;
    forEachRecord(data.QuotenFile, sizeof(TQuoten), [&](const char* record) {
        ++n;
        data.EJQ.resize(n);
        std::memcpy(&data.EJQ[n - 1], record, sizeof(TQuoten));
    });
}

}  // namespace kavorin
