/*
 * Turns a tile's identity into its object name and back, so a touched name yields shape, index,
 * face and cell.
 */
#include "board/TileName.h"

#include "platform/Text.h"

namespace tessera {

std::string TileName::Format() const {
    return "MJ:" + std::to_string(shape) + ":" + std::to_string(index) + ":" + std::to_string(face) + ":" +
           std::to_string(x) + ":" + std::to_string(y) + ":" + std::to_string(z);
}

bool TileName::Parse(std::string_view name, TileName& out) {
    std::string_view parts[7];
    int n = 0;
    size_t start = 0;
    for (;;) {
        size_t at = name.find(':', start);
        std::string_view piece = name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        // Pieces past the seventh are counted but not stored. "Deaded12" gives one piece and
        // fails, leaving out untouched; the first piece is never compared with "MJ".
        if (n < 7) parts[n] = piece;
        ++n;
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (n < 7) return false;
    out.shape = ParseDecimal(parts[1]);
    out.index = ParseDecimal(parts[2]);
    out.face = ParseDecimal(parts[3]);
    out.x = ParseDecimal(parts[4]);
    out.y = ParseDecimal(parts[5]);
    out.z = ParseDecimal(parts[6]);
    return true;
}

}  // namespace tessera
