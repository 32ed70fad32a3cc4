// A shape in its 12 x 16 x 12 box: x to the right, y up (layers), z away from the viewer.
#pragma once

#include <array>
#include <string>

namespace levelgen {

struct Voxels {
    static constexpr int X = 12, Y = 16, Z = 12;
    std::array<char, X * Y * Z> cells{};

    static bool Inside(int x, int y, int z) { return x >= 0 && x < X && y >= 0 && y < Y && z >= 0 && z < Z; }
    char Get(int x, int y, int z) const { return Inside(x, y, z) ? cells[Index(x, y, z)] : 0; }
    // Cells outside the box are dropped so motif code can draw freely.
    void Set(int x, int y, int z, char c = '#') {
        if (Inside(x, y, z)) cells[Index(x, y, z)] = c;
    }
    void Clear(int x, int y, int z) { Set(x, y, z, 0); }
    int Count() const {
        int n = 0;
        for (char c : cells) n += c != 0;
        return n;
    }

private:
    static size_t Index(int x, int y, int z) { return static_cast<size_t>((y * Z + z) * X + x); }
};

}  // namespace levelgen
