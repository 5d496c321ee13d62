// Both comma-text readers on arbitrary lines; what the writers make of the fields must
// read back as the same fields, and a read limited to n fields gives the first n.
#include "core/commatext.h"

#include <algorithm>

#include "tests/fuzz/fuzz_support.h"

using namespace kavorin;

namespace {

// One empty field is written as the empty text, which reads as no field at all.
bool writable(const std::vector<std::string>& fields) { return !(fields.size() == 1 && fields[0].empty()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line = fuzz::bytesOf(data, size);

    const std::vector<std::string> loose = commaTextRead(line);
    if (writable(loose)) FUZZ_CHECK(commaTextRead(commaTextWrite(loose)) == loose);
    for (std::size_t n = 0; n <= 10; ++n) {
        const std::vector<std::string> first(loose.begin(), loose.begin() + static_cast<std::ptrdiff_t>(
                                                                                std::min(n, loose.size())));
        FUZZ_CHECK(commaTextRead(line, n) == first);
    }

    const std::vector<std::string> strict = commaTextReadStrict(line);
    if (writable(strict)) FUZZ_CHECK(commaTextReadStrict(commaTextWriteStrict(strict)) == strict);
    return 0;
}
