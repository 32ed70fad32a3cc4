// Independent reader and validator for level texts and shape texts.
// It reads the texts the way the board does and reports everything that would
// make a level build wrongly, silently lose tiles or break a capacity.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelFormat.h"

namespace levelgen {

// Board capacities the data has to respect: the board's own. Only these come from the game; the texts are read
// below by code of the checker's own, so that a fault in the game's reader shows up as a difference here.
inline constexpr int kBoxX = tessera::LevelFormat::kBoxX;
inline constexpr int kBoxY = tessera::LevelFormat::kBoxY;
inline constexpr int kBoxZ = tessera::LevelFormat::kBoxZ;
inline constexpr int kGridX = tessera::LevelFormat::kGridX;
inline constexpr int kGridY = tessera::LevelFormat::kGridY;
inline constexpr int kGridZ = tessera::LevelFormat::kGridZ;
inline constexpr int kMaxRecords = tessera::LevelFormat::kMaxRecords;
inline constexpr int kMaxDealtTiles = tessera::LevelFormat::kMaxDealtTiles;
inline constexpr int kMaxShapeObjects = tessera::LevelFormat::kMaxShapeObjects;
inline constexpr int kMaxLevelTiles = tessera::LevelFormat::kMaxLevelTiles;
inline constexpr int kMaxScenery = tessera::LevelFormat::kMaxScenery;
inline constexpr int kStaging = tessera::LevelFormat::kStaging;
inline constexpr int kMinLevelFields = tessera::LevelFormat::kMinLevelFields;

std::string CleanLevelText(std::string_view text);
std::string CleanShapeText(std::string_view text);
std::vector<std::string> SplitKeepEmpty(std::string_view text, char sep);
// Patterns of a cleaned shape text: cut at every "z", each piece closed by "z" again.
std::vector<std::string> CutPatterns(std::string_view cleanedShapeText);

// Decimal reading without sign or digit check; wraps on overflow.
int32_t Str2Int(std::string_view s);

struct ItemDescriptor {
    int group = 0;                  // 1 = "A"
    std::array<int, 3> rotation{};  // degrees
    std::array<int, 3> offset{};    // quarter cells, 0 = none
};

struct PatternLayout {
    int width = 0;    // W: full length of the first row part
    int depth = 0;    // R: largest row count at a layer break
    int breaks = 0;   // B as the board stores it
    int slashes = 0;  // "/" seen in the row parts read
    // Pattern cells by [x][layer][row]; 0 = empty, else the character.
    std::vector<char> staging = std::vector<char>(kStaging * kStaging * kStaging, 0);
    std::vector<ItemDescriptor> items;
    std::vector<std::string> breaksFound;  // format breaks inside the pattern
    std::vector<std::string> notes;        // harmless oddities
    int tilesWritten = 0;                  // tile characters read from the rows
    int tilesOutsideStaging = 0;

    char At(int x, int layer, int row) const {
        return staging[static_cast<size_t>((x * kStaging + layer) * kStaging + row)];
    }
};

PatternLayout LayOutPattern(std::string_view pattern);

struct ShapeCheck {
    int record = 0;
    int pattern = 0;
    int width = 0, depth = 0, breaks = 0;
    int dealt = 0;                          // tiles counted for the deal
    int built = 0;                          // tiles that get an object
    int layers = 0;                         // layers that hold tiles
    std::vector<std::array<int, 3>> cells;  // grid cells of the built tiles, in building order
};

struct LevelCheck {
    std::string name;
    int theme = 0;
    int startShape = 0;
    int records = 0;
    int decorations = 0;
    int sceneryObjects = 0;
    int tiles = 0;
    int layers = 0;
    std::vector<ShapeCheck> shapes;
    std::vector<std::string> breaks;
    std::vector<std::string> warnings;
    bool Ok() const { return breaks.empty(); }
};

// theme: the folder number 0-3 (decoration tables differ per theme).
LevelCheck CheckLevelTexts(std::string_view levelText, std::string_view shapeText, int theme, std::string name);

// What building a level with the game's board found: its messages and the tiles it really made.
struct BoardFindings {
    std::vector<std::string> breaks;  // board messages, and shapes whose built tiles differ from the deal
    int tiles = 0;
    int layers = 0;
    std::vector<std::array<int, 2>> shapes;  // record, tiles built, for every shape record with tiles
};
using BoardRun = std::function<BoardFindings(int theme, const std::string& name, const std::string& levelText,
                                             const std::string& shapeText)>;

// Checks every level under root (a folder holding LevelTab/, or LevelTab itself).
// With requireCatalogue, every catalogue entry must be present. With board, every level is also built by it and
// the figures printed are the board's. Returns the number of broken levels.
int CheckLevelFolder(const std::filesystem::path& root, bool requireCatalogue, bool verbose, std::ostream& out,
                     const BoardRun& board = {});

}  // namespace levelgen
