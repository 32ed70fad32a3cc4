#pragma once
// The board's grid: for every cell, the tile index standing there (-1 or 0: none) and the face code it shows (0
// or less: empty). Cells outside the grid read as empty and ignore writes, so neighbour reads at the edge need no
// checks of their own.

#include <cstddef>
#include <vector>

#include "board/LevelFormat.h"

namespace tessera {

class BoardGrid {
public:
    static constexpr int kX = LevelFormat::kGridX;
    static constexpr int kY = LevelFormat::kGridY;
    static constexpr int kZ = LevelFormat::kGridZ;

    static bool Contains(int x, int y, int z) { return x >= 0 && x < kX && y >= 0 && y < kY && z >= 0 && z < kZ; }

    // Every cell 0 (a scene's start); then, before a level is built, every index -1.
    void Allocate();
    void ClearIndices();
    bool Allocated() const { return !index_.empty(); }

    int Index(int x, int y, int z) const { return Contains(x, y, z) ? index_[Cell(x, y, z)] : -1; }
    int Face(int x, int y, int z) const { return Contains(x, y, z) ? face_[Cell(x, y, z)] : 0; }
    bool Occupied(int x, int y, int z) const { return Face(x, y, z) >= 1; }
    void SetIndex(int x, int y, int z, int v) {
        if (Contains(x, y, z)) index_[Cell(x, y, z)] = v;
    }
    void SetFace(int x, int y, int z, int v) {
        if (Contains(x, y, z)) face_[Cell(x, y, z)] = v;
    }

private:
    static size_t Cell(int x, int y, int z) { return (size_t(x) * kY + size_t(y)) * kZ + size_t(z); }
    std::vector<int> index_;  // childCubeObjIdx
    std::vector<int> face_;   // childCubeObjType
};

}  // namespace tessera
