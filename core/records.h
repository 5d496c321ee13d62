#pragma once
// The three fixed-size records of the data files, byte-exact little-endian images.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kavorin {

#pragma pack(push, 1)
// One draw: "GewZahlen.ejz".
struct TGewZahlen {
    double datum = 0;         // day count since 30 December 1899
    std::uint8_t GZ[5] = {};  // main numbers 1..50 ascending (GZ[0] is the first)
    std::uint8_t SZ[2] = {};  // Euro numbers 1..12 ascending
    std::uint8_t filler = 0;
};

// The quotas of one draw: "EJQuoten.ejq".
struct TQuoten {
    double datum = 0;
    double q[12] = {};  // q[k-1] is prize class k
};

// One version entry: "verinfos.kvu".
struct TUpdateInfos {
    double datum = 0;
    std::uint8_t versionLength = 0;  // 0..12
    char version[12] = {};           // Windows-1252 characters
    std::uint8_t filler[3] = {};

    std::string versionText() const;  // the first versionLength characters (at most 12)
};
#pragma pack(pop)

static_assert(sizeof(TGewZahlen) == 16, "TGewZahlen must be 16 bytes");
static_assert(sizeof(TQuoten) == 104, "TQuoten must be 104 bytes");
static_assert(sizeof(TUpdateInfos) == 24, "TUpdateInfos must be 24 bytes");

}  // namespace kavorin
