/*
 * Hands out zeroed cell buffers from a shared pool and tracks, for each board, the box of cells
 * written. A write outside the box goes through Widen; resets, copies and the return of a buffer
 * then work on the box alone. This rests on one rule: cells outside the box are zero, so a buffer
 * is cleaned before its box is forgotten. Allocate comes first, then ClearIndices, then the
 * writes, which lets Widen grow the box cheaply.
 */
#include "board/BoardGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace tessera {

namespace {

constexpr size_t kCells = size_t(BoardGrid::kX) * BoardGrid::kY * BoardGrid::kZ;
// A board and the trial board of a saved game can stand side by side; more clean buffers than that are not kept.
constexpr size_t kPoolKeeps = 2;

struct Pool {
    std::mutex lock;
    std::vector<BoardGrid::CellData*> clean;
};

// Never destroyed: a board held by a static engine may end after every other static.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

// Takes the buffer as already zeroed and does no cleaning itself; Release runs CleanBox before it
// lets go.
void BoardGrid::FreeCells::operator()(CellData* p) const {
    if (!p) return;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    if (pool.clean.size() < kPoolKeeps)
        pool.clean.push_back(p);
    else
        std::free(p);
}

BoardGrid::Buffer BoardGrid::Acquire() {
    {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> hold(pool.lock);
        if (!pool.clean.empty()) {
            CellData* p = pool.clean.back();
            pool.clean.pop_back();
            return Buffer(p);
        }
    }
    // Zeros from calloc: pages no level reaches are never touched, so they cost no memory.
    auto* p = static_cast<CellData*>(std::calloc(kCells, sizeof(CellData)));
    if (!p) throw std::bad_alloc();
    return Buffer(p);
}

void BoardGrid::CleanBox() {
    // z is the innermost axis of Cell, so each x, y pair is one unbroken run of cells and takes a
    // single memset.
    if (cells_ && size_[0] > 0 && size_[1] > 0 && size_[2] > 0)
        for (int x = lo_[0]; x < lo_[0] + size_[0]; ++x)
            for (int y = lo_[1]; y < lo_[1] + size_[1]; ++y)
                std::memset(&cells_[Cell(x, y, lo_[2])], 0, size_t(size_[2]) * sizeof(CellData));
    std::fill(std::begin(lo_), std::end(lo_), 0);
    std::fill(std::begin(size_), std::end(size_), 0);
}

void BoardGrid::Release() {
    // The order matters: reset hands the buffer to the pool, where the next Acquire takes it
    // unchecked.
    CleanBox();
    cells_.reset();
}

void BoardGrid::Allocate() {
    if (cells_)
        CleanBox();
    else
        cells_ = Acquire();
    indexOutside_ = 0;
}

// Faces and the box stay as they are. A stored 0 reads as 0 - 1 = -1, and indexOutside_ is set to
// match for the cells beyond the box.
void BoardGrid::ClearIndices() {
    if (cells_ && size_[0] > 0 && size_[1] > 0 && size_[2] > 0)
        for (int x = lo_[0]; x < lo_[0] + size_[0]; ++x)
            for (int y = lo_[1]; y < lo_[1] + size_[1]; ++y) {
                CellData* run = &cells_[Cell(x, y, lo_[2])];
                for (int z = 0; z < size_[2]; ++z) run[z].index = 0;
            }
    indexOutside_ = -1;
}

void BoardGrid::Widen(int x, int y, int z) {
    if (indexOutside_ != -1) {
        // Before the indices are cleared every cell reads index 0, which zeros do not say: the whole grid is
        // written out once (no level build writes this early).
        for (size_t c = 0; c < kCells; ++c) cells_[c].index = uint32_t(indexOutside_) + 1u;
        lo_[0] = lo_[1] = lo_[2] = 0;
        size_[0] = kX;
        size_[1] = kY;
        size_[2] = kZ;
        return;
    }
    // Zeros already read as -1 here, so growing the box writes no cells. On one axis, lo 50 and
    // size 3 with a write at 47 give size 3 + 3 = 6 and lo 47, still ending at 52; size changes
    // first because it needs the old lo.
    const int at[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        if (size_[a] == 0) {
            lo_[a] = at[a];
            size_[a] = 1;
        } else if (at[a] < lo_[a]) {
            size_[a] += lo_[a] - at[a];
            lo_[a] = at[a];
        } else if (at[a] >= lo_[a] + size_[a]) {
            size_[a] = at[a] - lo_[a] + 1;
        }
    }
}

BoardGrid::BoardGrid(const BoardGrid& other) {
    *this = other;
}

BoardGrid& BoardGrid::operator=(const BoardGrid& other) {
    if (this == &other) return *this;
    if (!other.cells_) {
        Release();
    } else {
        // The old box is zeroed first, as the copied one may not cover it and leftovers would lie
        // outside the new box.
        if (cells_)
            CleanBox();
        else
            cells_ = Acquire();
        for (int x = other.lo_[0]; x < other.lo_[0] + other.size_[0]; ++x)
            for (int y = other.lo_[1]; y < other.lo_[1] + other.size_[1]; ++y)
                std::memcpy(&cells_[Cell(x, y, other.lo_[2])], &other.cells_[Cell(x, y, other.lo_[2])],
                            size_t(other.size_[2]) * sizeof(CellData));
        std::copy(std::begin(other.lo_), std::end(other.lo_), lo_);
        std::copy(std::begin(other.size_), std::end(other.size_), size_);
    }
    indexOutside_ = other.indexOutside_;
    return *this;
}

BoardGrid::BoardGrid(BoardGrid&& other) noexcept {
    *this = std::move(other);
}

BoardGrid& BoardGrid::operator=(BoardGrid&& other) noexcept {
    if (this == &other) return *this;
    Release();
    cells_ = std::move(other.cells_);
    std::copy(std::begin(other.lo_), std::end(other.lo_), lo_);
    std::copy(std::begin(other.size_), std::end(other.size_), size_);
    indexOutside_ = other.indexOutside_;
    // The source is left like a default-built grid: no buffer, an empty box, index 0 outside.
    std::fill(std::begin(other.lo_), std::end(other.lo_), 0);
    std::fill(std::begin(other.size_), std::end(other.size_), 0);
    other.indexOutside_ = 0;
    return *this;
}

BoardGrid::~BoardGrid() {
    Release();
}

}  // namespace tessera
