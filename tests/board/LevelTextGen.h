#pragma once
// Level and shape texts made in code for large cases: solid blocks of tiles, one pattern per shape.

#include <string>

namespace tessera::test {

// A pattern of `tiles` "#" cells, 12 columns wide, filling rows and then layers.
inline std::string BlockPattern(int tiles) {
    std::string p;
    int row = 0;
    for (int left = tiles; left > 0;) {
        int n = left < 12 ? left : 12;
        std::string line(size_t(n), '#');
        line.append(size_t(12 - n), '.');
        left -= n;
        if (row == 11 && left > 0) {
            p += line + "/";
            row = 0;
            continue;
        }
        p += line + "-";
        ++row;
    }
    return p + "z";
}

// A level of one shape record per pattern, shapes side by side along x, and its shape text.
inline void BlockLevel(const int* tilesPerShape, int shapes, std::string& levelText, std::string& shapeText) {
    levelText = "1,0,0,0,0,0,0,0,";
    shapeText.clear();
    for (int s = 0; s < shapes; ++s) {
        levelText += "0,0," + std::to_string(s) + "," + std::to_string(52 + (s % 7) * 14) + ",1," +
                     std::to_string(52 + (s / 7) * 14) + ",0,0,0,0,0,0,";
        shapeText += BlockPattern(tilesPerShape[s]);
    }
    levelText += "9,0,0,0,0,0,0,0,0,0,0,0";
}

}  // namespace tessera::test
