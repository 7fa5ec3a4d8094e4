#pragma once
// The game's seeded random generator: the same seed gives the same match.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // Float in [minInclusive, maxInclusive].
    float rangeFloat(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * value01();
    }
    // Float in [0, 1], both ends included.
    float value01() {
        return static_cast<float>(engine_() - std::mt19937_64::min()) /
               static_cast<float>(std::mt19937_64::max() - std::mt19937_64::min());
    }
    uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace rt
