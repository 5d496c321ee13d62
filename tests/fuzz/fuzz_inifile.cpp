// The settings file on arbitrary contents: reading gives the values or the defaults, and
// writing one key changes that key only.
#include <array>
#include <utility>

#include "core/errors.h"
#include "core/inifile.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

using Key = std::pair<const char*, const char*>;
// The six keys include a section differing from "MitStart" only in case, an empty section with an
// empty key, and a short pair, so a write that spills onto a neighbouring key shows in the before
// and after comparison.
constexpr std::array<Key, 6> kKeys = {{{"MitStart", "Track"},
                                       {"MitStart", "Spielreihen"},
                                       {"mitstart", "Haupt-Left"},
                                       {"Abbild", "Qualitaet"},
                                       {"", ""},
                                       {"a", "b"}}};

std::array<std::string, kKeys.size()> readAll(const IniFile& ini) {
    std::array<std::string, kKeys.size()> values;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        // The default "\x01" marks a key the file lacks; the integer and boolean reads of the same
        // key have their results dropped and only have to return on any file contents.
        values[k] = ini.readString(kKeys[k].first, kKeys[k].second, "\x01");
        (void)ini.readInteger(kKeys[k].first, kKeys[k].second, -7);
        (void)ini.readBool(kKeys[k].first, kKeys[k].second, true);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0 chooses the key and the value, so an empty input has nothing to choose with.
    if (size < 1) return 0;
    const std::string file = fuzz::scratchDir() + "optionen.ini";
    fuzz::writeBytes(file, fuzz::bytesOf(data + 1, size - 1));
    IniFile ini(file);
    const auto before = readAll(ini);

    // Byte 0 modulo 6 picks the key and its top bit picks the value: 0x87 is 135, and 135 % 6 = 3
    // picks ("Abbild", "Qualitaet") with the path text holding non-ASCII characters.
    const std::size_t written = data[0] % kKeys.size();
    const std::string value = data[0] & 0x80 ? "/home/ä/Reihen €.kvrow" : "5";
    try {
        // A write the file system refuses ends the run without further checks, since FileError is
        // an accepted outcome.
        ini.writeString(kKeys[written].first, kKeys[written].second, value);
    } catch (const FileError&) {
        return 0;
    }
    const auto after = readAll(ini);
    // The keys are distinct, also without regard to case.
    for (std::size_t k = 0; k < kKeys.size(); ++k) FUZZ_CHECK(after[k] == (k == written ? value : before[k]));
    return 0;
}
