#pragma once
// A running 64-bit FNV-1a fingerprint: cheap answers to "is everything where it was at the last look?".

#include <cstdint>
#include <cstring>

namespace tessera {

struct Fingerprint {
    uint64_t value = 1469598103934665603ull;

    void Mix(uint64_t v) { value = (value ^ v) * 1099511628211ull; }
    void Mix(const void* p) { Mix(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    // Exact bits, so that -0 and 0 differ and a moved object never compares equal by rounding.
    static uint64_t Bits(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    }
    void Mix(float f) { Mix(Bits(f)); }
};

}  // namespace tessera
