/*
 * Spends two 64-bit draws on each identifier, so the same generator state gives the same text.
 */
#include "util/Uuid.hpp"

#include <cstdint>

namespace util {

std::string RandomUuid(std::mt19937_64& random) {
    uint64_t high = random();
    uint64_t low = random();
    high = (high & ~0xF000ull) | 0x4000ull;                         // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);           // the standard variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        const uint64_t word = i < 16 ? high : low;
        // Highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again at 60.
        const int shift = 60 - 4 * (i % 16);
        out += kHex[(word >> shift) & 15];
        if (i == 7 || i == 11 || i == 15 || i == 19) out += '-';
    }
    return out;
}

}  // namespace util
