#pragma once
// The one shared random generator. Seeded from the command line or tests; from the clock in normal play.

#include <cstdint>

namespace tessera {

struct Random {
    static void Seed(uint64_t seed);
    static void SeedFromClock();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static uint64_t NextU64();
};

}  // namespace tessera
