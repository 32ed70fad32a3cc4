#include "platform/Text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tessera {

int ParseDecimal(std::string_view text) {
    uint32_t v = 0;
    for (char c : text) v = v * 10u + (uint32_t(static_cast<unsigned char>(c)) - 48u);
    return static_cast<int>(v);
}

std::string FloatText(float v) {
    char buf[32];
#ifdef __EMSCRIPTEN__
    // This libc++ has no float to_chars: the fewest digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
#else
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
#endif
}

}  // namespace tessera
