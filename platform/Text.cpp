#include "platform/Text.h"

#include <charconv>
#include <cstdint>

namespace tessera {

int ParseDecimal(std::string_view text) {
    uint32_t v = 0;
    for (char c : text) v = v * 10u + (uint32_t(static_cast<unsigned char>(c)) - 48u);
    return static_cast<int>(v);
}

std::string FloatText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace tessera
