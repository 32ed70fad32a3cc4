#pragma once
// The board's grid: for every cell, the tile index standing there (-1 or 0: none) and the face code it shows (0
// or less: empty). Cells outside the grid read as empty and ignore writes, so neighbour reads at the edge need no
// checks of their own.
//
// A level uses a small corner of the 120 x 60 x 120 cells, and a board is built for every level started (and for
// every saved game checked). So the cells live in a buffer that goes back to a shared pool, cleaned, when the board
// ends, and only the box around the cells ever written is kept: outside it every cell reads as it did at the last
// reset, and only the box is cleaned again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "board/LevelFormat.h"

namespace tessera {

class BoardGrid {
public:
    static constexpr int kX = LevelFormat::kGridX;
    static constexpr int kY = LevelFormat::kGridY;
    static constexpr int kZ = LevelFormat::kGridZ;

    static bool Contains(int x, int y, int z) { return x >= 0 && x < kX && y >= 0 && y < kY && z >= 0 && z < kZ; }

    BoardGrid() = default;
    BoardGrid(const BoardGrid& other);
    BoardGrid& operator=(const BoardGrid& other);
    BoardGrid(BoardGrid&& other) noexcept;
    BoardGrid& operator=(BoardGrid&& other) noexcept;
    ~BoardGrid();

    // Every cell 0 (a scene's start); then, before a level is built, every index -1.
    void Allocate();
    void ClearIndices();
    bool Allocated() const { return cells_ != nullptr; }

    int Index(int x, int y, int z) const {
        return InBox(x, y, z) ? int(cells_[Cell(x, y, z)].index - 1u) : indexOutside_;
    }
    int Face(int x, int y, int z) const { return InBox(x, y, z) ? cells_[Cell(x, y, z)].face : 0; }
    bool Occupied(int x, int y, int z) const { return Face(x, y, z) >= 1; }
    void SetIndex(int x, int y, int z, int v) {
        if (Writable(x, y, z)) cells_[Cell(x, y, z)].index = uint32_t(v) + 1u;
    }
    void SetFace(int x, int y, int z, int v) {
        if (Writable(x, y, z)) cells_[Cell(x, y, z)].face = v;
    }

    struct CellData {
        uint32_t index;  // the tile index + 1, so that a buffer of zeros reads "no tile, no face"
        int face;
    };

private:
    struct FreeCells {
        void operator()(CellData* p) const;
    };
    using Buffer = std::unique_ptr<CellData[], FreeCells>;

    static size_t Cell(int x, int y, int z) { return (size_t(x) * kY + size_t(y)) * kZ + size_t(z); }
    bool InBox(int x, int y, int z) const {
        return unsigned(x - lo_[0]) < unsigned(size_[0]) && unsigned(y - lo_[1]) < unsigned(size_[1]) &&
               unsigned(z - lo_[2]) < unsigned(size_[2]);
    }
    bool Writable(int x, int y, int z) {
        if (!cells_ || !Contains(x, y, z)) return false;
        if (!InBox(x, y, z)) Widen(x, y, z);
        return true;
    }
    void Widen(int x, int y, int z);
    void CleanBox();
    void Release();
    static Buffer Acquire();

    Buffer cells_;
    // The written box, from lo_ on, size_ cells along x, y and z; every cell outside it holds zeros.
    int lo_[3] = {0, 0, 0};
    int size_[3] = {0, 0, 0};
    int indexOutside_ = 0;  // what a cell outside the box reads as index: 0 after Allocate, -1 after ClearIndices
};

}  // namespace tessera
