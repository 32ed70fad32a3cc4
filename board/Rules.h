#pragma once
// The tile rules, written once for the picking, the pair search and the built-in player: a tile is free unless both
// of its neighbours along one horizontal axis are there; a blocked tile may still go with the first pick beside it
// when one of its other three neighbours is gone. They work on any "is there a tile at x, y, z" test, so the
// built-in player can apply them to what it sees.

#include "board/BoardGrid.h"

namespace tessera::Rules {

// 0 when the tile at the cell is free; -2 when both neighbours along z are there, else -1 when both along x are.
template <class Occupied>
int FreeTile(const Occupied& occupied, int x, int y, int z) {
    if (occupied(x, y, z - 1) && occupied(x, y, z + 1)) return -2;
    if (occupied(x - 1, y, z) && occupied(x + 1, y, z)) return -1;
    return 0;
}

// Whether a blocked tile at (tx, ty, tz) may go with the first pick at (fx, fy, fz) beside it on the same layer:
// one of the touched tile's neighbours other than the first pick must be empty.
template <class Occupied>
bool BesidePartnerAccepts(const Occupied& occupied, int fx, int fy, int fz, int tx, int ty, int tz) {
    if (fy != ty) return false;
    const int y = ty;
    auto empty = [&](int x, int z) { return !occupied(x, y, z); };
    if (fz == tz && fx == tx + 1) return empty(tx, tz - 1) || empty(tx, tz + 1) || empty(tx - 1, tz);
    if (fz == tz && fx == tx - 1) return empty(tx, tz - 1) || empty(tx, tz + 1) || empty(tx + 1, tz);
    if (fx == tx && fz == tz + 1) return empty(tx + 1, tz) || empty(tx - 1, tz) || empty(tx, tz - 1);
    if (fx == tx && fz == tz - 1) return empty(tx + 1, tz) || empty(tx - 1, tz) || empty(tx, tz + 1);
    return false;
}

// The board's own grid as the occupancy test.
inline auto OccupiedIn(const BoardGrid& grid) {
    return [&grid](int x, int y, int z) { return grid.Occupied(x, y, z); };
}

}  // namespace tessera::Rules
