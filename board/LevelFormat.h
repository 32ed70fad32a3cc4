#pragma once
// The level format: the capacities a level must respect, the cleaning and cutting of level and shape texts, the
// fields of a level record, and how a shape pattern lays its cells out. The board builds from it and the level
// previews draw from it; the level checker (tools/levelgen) reads the texts with its own code on purpose, so that a
// fault here is caught there, and takes only the capacities from this header.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::LevelFormat {

// The board grid, in cells (x, layer, row).
inline constexpr int kGridX = 120;
inline constexpr int kGridY = 60;
inline constexpr int kGridZ = 120;
// The segment box a shape is laid out in, and the staging box a pattern is read into.
inline constexpr int kBoxX = 12;
inline constexpr int kBoxY = 16;
inline constexpr int kBoxZ = 12;
inline constexpr int kStaging = 30;
inline constexpr int kMaxRecords = 40;
// Tiles dealt faces in one shape; tile objects under one shape root; tile indices of a level (and the
// length of the existence marker); tiles that fly in; scenery objects.
inline constexpr int kMaxDealtTiles = 272;
inline constexpr int kMaxShapeObjects = 300;
inline constexpr int kTileIndices = 2570;
inline constexpr int kMaxFlyingTiles = 2000;
inline constexpr int kMaxLevelTiles = kMaxFlyingTiles - 1;  // tile indices from 1 each take a fly-in path
inline constexpr int kMaxScenery = 60;
// Item groups of a shape ("#" is group 0, "a".."k" the others).
inline constexpr int kItemGroups = 12;
// A cleaned level text with fewer fields holds no records.
inline constexpr int kMinLevelFields = 24;
inline constexpr int kHeaderFields = 8;
inline constexpr int kRecordFields = 12;
// Characters of one pattern row part that are read.
inline constexpr size_t kPatternReadLimit = 9002;

// Deletes every quote, space, "+", line break, tab and "=" (and, for shape texts, every comma).
std::string CleanLevelText(std::string_view text);
std::string CleanShapeText(std::string_view text);
// Cuts at every separator and keeps empty pieces; after `most` pieces the rest stays whole in the last one.
std::vector<std::string> SplitKeep(std::string_view text, char sep, size_t most = SIZE_MAX);
// The patterns of a cleaned shape text: cut at every "z", each piece closed by "z" again.
std::vector<std::string> CutPatterns(std::string_view cleanedShapeText);

// A character of a pattern row that is a tile: "#" (item group 0) or "a".."n".
inline bool IsTileChar(int c) {
    return c == '#' || (c >= 'a' && c <= 'n');
}
// Row parts starting with "=", an apostrophe, "/" or "A".."N" (item descriptors) place no cells.
inline bool IsSkippedPart(std::string_view part) {
    char c = part[0];
    return c == '=' || c == '\'' || c == '/' || (c >= 'A' && c <= 'N');
}

// One level record as the level text holds it, its 12 fields read as decimals (ParseDecimal), and what laying
// out its pattern measured. Field 0 says the kind: "9" ends the level, "8" + digit is scenery of that kind,
// anything else a shape.
struct LevelRecord {
    int kind = 0;     // field 0
    int unused = 0;   // field 1
    int pattern = 0;  // field 2: the shape pattern, or the scenery's table index
    int x = 0;        // fields 3-5: grid cell (shapes count x and z from 50)
    int y = 0;
    int z = 0;
    int scaleX = 0;  // fields 6-8: scenery scale in units of its kind's factor
    int scaleY = 0;
    int scaleZ = 0;
    int turnX = 0;  // fields 9-11: scenery turn in degrees
    int turnY = 0;
    int turnZ = 0;
    // Of a laid-out shape pattern:
    int width = 0;        // length of the first row part
    int layerBreaks = 0;  // layer breaks before the closing "z"
    int depth = 0;        // largest row count of a layer

    // Reads the 12 fields starting at fields[first]; the caller checks that they are there.
    static LevelRecord FromFields(const std::vector<std::string>& fields, size_t first);
};

// A pattern's cells as its rows give them: x counts from the row's end (the first character is highest).
struct PatternCell {
    int x, layer, row;
    char tile;
};
struct PatternLayout {
    int width = 0;        // W
    int layerBreaks = 0;  // B
    int depth = 0;        // R
    std::vector<PatternCell> cells;
};
PatternLayout LayOutPattern(std::string_view pattern);

}  // namespace tessera::LevelFormat
