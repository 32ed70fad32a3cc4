// The motif library: named shapes in several sizes, grouped in families per theme.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Voxels.h"

namespace levelgen {

enum Family : unsigned {
    kCommon = 1u,
    kGarden = 2u,   // theme 0
    kStone = 4u,    // theme 1
    kWater = 8u,    // theme 2
    kBlossom = 16u  // theme 3
};

// A turned or shifted item group: rotation in degrees, offset in quarter cells.
struct ItemTurn {
    char group;  // 'a'-'k'
    int rx, ry, rz;
    int ox, oy, oz;
};

struct MotifShape {
    Voxels cells;
    std::vector<ItemTurn> items;
};

struct Motif {
    std::string name;
    unsigned families;
    int sizes;  // size indices 0 .. sizes-1, growing
    std::function<MotifShape(int size)> make;
};

const std::vector<Motif>& MotifLibrary();

// Makes the tile count even by taking one tile off the top layer, nearest its middle.
void MakeEven(Voxels& v);

}  // namespace levelgen
