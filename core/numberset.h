#pragma once
// A set of integers 0..255 in 32 bytes: member n is bit n mod 8 of byte n div 8.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kavorin {

struct NumberSet {
    std::uint64_t w[4] = {0, 0, 0, 0};  // on a little-endian host, the byte layout above

    void clear() { w[0] = w[1] = w[2] = w[3] = 0; }
    // Values outside 0..255 are not members and cannot be added.
    void add(int n) {
        if (n >= 0 && n <= 255) w[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    void remove(int n) {
        if (n >= 0 && n <= 255) w[n >> 6] &= ~(std::uint64_t{1} << (n & 63));
    }
    bool contains(int n) const { return n >= 0 && n <= 255 && ((w[n >> 6] >> (n & 63)) & 1u); }
    NumberSet operator&(const NumberSet& o) const {
        NumberSet r;
        for (int i = 0; i < 4; ++i) r.w[i] = w[i] & o.w[i];
        return r;
    }
    bool operator==(const NumberSet&) const = default;
    int count() const {
        return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]) + std::popcount(w[3]);
    }
};
static_assert(sizeof(NumberSet) == 32);

// Whether every member lies below 64, in the first word (lottery numbers all do).
inline bool onlyFirstWord(const NumberSet& s) { return (s.w[1] | s.w[2] | s.w[3]) == 0; }

// Number of 1 bits in the count bytes starting at p.
std::uint32_t CountMenge(const void* p, std::uint32_t count);

// Members of the intersection of a and b, without building it.
inline int countIntersection(const NumberSet& a, const NumberSet& b) {
    return std::popcount(a.w[0] & b.w[0]) + std::popcount(a.w[1] & b.w[1]) + std::popcount(a.w[2] & b.w[2]) +
           std::popcount(a.w[3] & b.w[3]);
}

// Main and Euro hits of one ticket row in one draw.
struct Hits {
    std::uint16_t main;  // members of rowMain & drawMain (0..256)
    std::uint16_t euro;  // members of rowEuro & drawEuro
};

// The hits of rows [0, rows) in one draw: out[j] = {countIntersection(rowsMain[j], drawMain),
// countIntersection(rowsEuro[j], drawEuro)}. Uses the processor's bit-count instruction
// where there is one, whatever the caller was compiled for.
void countHits(const NumberSet* rowsMain, const NumberSet* rowsEuro, std::size_t rows,
               const NumberSet& drawMain, const NumberSet& drawEuro, Hits* out);

}  // namespace kavorin
