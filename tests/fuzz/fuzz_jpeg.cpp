// The JPEG decoder on arbitrary data: a picture whose pixels match its size, or the
// program's error.
#include "core/errors.h"
#include "core/jpeg.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const RgbImage image = decodeJpeg(fuzz::bytesOf(data, size));
        FUZZ_CHECK(image.width > 0 && image.height > 0);
        FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 3);
    } catch (const KavorinError&) {
    }
    return 0;
}
