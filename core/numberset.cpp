#include "core/numberset.h"

#include <bit>
#include <cstring>

namespace kavorin {

std::uint32_t CountMenge(const void* p, std::uint32_t count) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    std::uint32_t result = 0;
    std::uint32_t i = 0;
    // Whole 8-byte chunks first; memcpy keeps unaligned input well-defined.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, bytes + i, sizeof chunk);
        result += static_cast<std::uint32_t>(std::popcount(chunk));
    }
    for (; i < count; ++i) result += static_cast<std::uint32_t>(std::popcount(bytes[i]));
    return result;
}

// On x86-64 one clone per instruction set, chosen at load time: the bit count is one
// instruction with popcnt.
#if defined(__x86_64__) && defined(__GNUC__)
#define KAVORIN_CPU_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define KAVORIN_CPU_CLONES
#endif

KAVORIN_CPU_CLONES void countHits(const NumberSet* rowsMain, const NumberSet* rowsEuro, std::size_t rows,
                                  const NumberSet& drawMain, const NumberSet& drawEuro, Hits* out) {
    // A draw's numbers 1..50 and 1..12 all lie in the first 64-bit word; then only that
    // word can meet a row, whatever the row holds.
    if (onlyFirstWord(drawMain) && onlyFirstWord(drawEuro)) {
        const std::uint64_t m = drawMain.w[0], e = drawEuro.w[0];
        for (std::size_t j = 0; j < rows; ++j) {
            out[j].main = static_cast<std::uint16_t>(std::popcount(rowsMain[j].w[0] & m));
            out[j].euro = static_cast<std::uint16_t>(std::popcount(rowsEuro[j].w[0] & e));
        }
        return;
    }
    for (std::size_t j = 0; j < rows; ++j) {
        out[j].main = static_cast<std::uint16_t>(countIntersection(rowsMain[j], drawMain));
        out[j].euro = static_cast<std::uint16_t>(countIntersection(rowsEuro[j], drawEuro));
    }
}

}  // namespace kavorin
