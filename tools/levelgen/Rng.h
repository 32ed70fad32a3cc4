// Small deterministic generator: the same name gives the same level on every library.
#pragma once

#include <cstdint>
#include <string_view>

namespace levelgen {

inline uint64_t Fnv1a64(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name) : state_(Fnv1a64(name)) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        const uint64_t span = static_cast<uint64_t>(hiExclusive - lo);
        return lo + static_cast<int>(Next() % span);
    }
    bool Chance(int percent) { return Range(0, 100) < percent; }

private:
    uint64_t state_;
};

}  // namespace levelgen
