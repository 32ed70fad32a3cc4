/*
 * Produces the random numbers from one state shared by all callers. Seed expands a single number
 * into that state, and each draw advances it, so a repeatable run needs the same seed and the same
 * order of draws.
 */
#include "platform/Random.h"

#include <chrono>

namespace tessera {

namespace {
// xoshiro256** seeded through splitmix64: the same numbers on every platform and library.
uint64_t gS[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances seed through its reference, so the four words differ and can't all be
    // zero, a state the generator could not leave.
    for (auto& s : gS) s = SplitMix(seed);
}

void Random::SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint64_t Random::NextU64() {
    uint64_t r = Rotl(gS[1] * 5, 7) * 9;
    uint64_t t = gS[1] << 17;
    gS[2] ^= gS[0];
    gS[3] ^= gS[1];
    gS[1] ^= gS[2];
    gS[0] ^= gS[3];
    gS[2] ^= t;
    gS[3] = Rotl(gS[3], 45);
    return r;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can overflow an int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(NextU64() % span));
}

float Random::value() {
    // Keeps 24 bits, which a float holds exactly; the divisor makes 1 reachable.
    return float(NextU64() >> 40) / float((1ull << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace tessera
