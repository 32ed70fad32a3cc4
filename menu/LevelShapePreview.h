#pragma once
// The cells a level's shapes fill, read straight from its level and shape texts: enough for a small picture of the
// level on the older level screens, without building a board.

#include <string>
#include <vector>

#include "board/LevelFormat.h"

namespace tessera {

struct LevelShapePreview {
    struct Cell {
        int x = 0, y = 0, z = 0;
    };
    static constexpr int kMaxTiles = LevelFormat::kMaxLevelTiles;

    // Tiles of level `level` (0-based) of a theme, in grid cells. Bad data is skipped with a line in `error`.
    static std::vector<Cell> Load(int theme, int level, std::string& error);
    // The same from the two texts themselves (uncleaned).
    static std::vector<Cell> FromTexts(const std::string& levelText, const std::string& shapeText, std::string& error);
};

}  // namespace tessera
