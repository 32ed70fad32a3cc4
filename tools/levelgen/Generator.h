// Level planning and writing: picks motifs along the difficulty curve, places
// them on the board without contact, adds scenery and writes the two texts.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "Motifs.h"

namespace levelgen {

struct Variant {
    int motif = 0;
    int size = 0;
    MotifShape shape;
    int tiles = 0;
    int layers = 0;
    int failures = 0;  // jammed plays in the shape simulation
};

// Every motif size that is even, within the limits and never jammed in simulation.
const std::vector<Variant>& PlayableVariants();
// All motif sizes with their simulation figures, playable or not.
std::vector<Variant> AllVariants();

struct PlacedShape {
    int variant = 0;
    int gx0 = 0, gz0 = 0, gy = 1;  // grid cell of the pattern's first cell (x 0, row 0, layer 0)
};

struct Decoration {
    int kind = 1;
    int index = 1;
    int x = 0, y = 0, z = 0;
    int sx = 100, sy = 100, sz = 100;
    int rx = 0, ry = 0, rz = 0;
};

struct Level {
    std::string name;
    int theme = 0;
    int position = 0;  // 0-based level number within the theme
    std::vector<PlacedShape> shapes;
    std::vector<Decoration> decorations;
    int Tiles() const;
};

Level PlanLevel(int theme, int position);
std::string PatternText(const MotifShape& shape);
std::string LevelText(const Level& level);
std::string ShapeText(const Level& level);

// Writes every catalogue level and the stats README under root (assets/Resources).
int WriteAllLevels(const std::filesystem::path& root, std::ostream& log);

}  // namespace levelgen
