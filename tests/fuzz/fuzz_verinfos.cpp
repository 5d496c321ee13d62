// The version-information file on arbitrary contents: the last whole record in UIPuf,
// or the buffer untouched when the file holds none, and a version text of at most 12
// characters.
#include <cstring>

#include "core/errors.h"
#include "core/shareddata.h"
#include "online/versioncheck.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    const std::string path = fuzz::scratchDir() + "verinfos.kvu";
    fuzz::writeBytes(path, bytes);
    TUpdateInfos puf;
    std::memset(&puf, 0x5A, sizeof puf);
    const TUpdateInfos before = puf;
    try {
        readVersionInfos(path, puf);
    } catch (const KavorinError&) {
        FUZZ_CHECK(false);  // a readable file never fails
    }
    if (size >= sizeof(TUpdateInfos)) {
        const std::size_t last = (size / sizeof(TUpdateInfos) - 1) * sizeof(TUpdateInfos);
        FUZZ_CHECK(std::memcmp(&puf, bytes.data() + last, sizeof puf) == 0);
    } else {
        FUZZ_CHECK(std::memcmp(&puf, &before, sizeof puf) == 0);
    }
    const std::string text = puf.versionText();
    FUZZ_CHECK(text.size() <= 12 * 3);  // 12 Windows-1252 characters in UTF-8
    (void)updateOffered(app_version, text);
    return 0;
}
