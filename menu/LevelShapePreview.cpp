#include "menu/LevelShapePreview.h"

#include "board/MakeCube.h"
#include "board/TableName.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace tessera {

namespace {
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

bool IsTile(char c) {
    return c == '#' || (c >= 'a' && c <= 'n');
}

// The cells of one shape pattern, as (x, layer, row) with x already mirrored so the first character is highest.
void PatternCells(const std::string& pattern, std::vector<LevelShapePreview::Cell>& out) {
    std::vector<std::string> parts = Split(pattern, '-');
    int width = -1, layer = 0, row = 0;
    for (const std::string& part : parts) {
        if (part.empty()) return;
        char first = part[0];
        if (first == '=' || first == '\'' || first == '/') continue;
        if (first >= 'A' && first <= 'N') continue;  // item descriptor: placement of a group, not cells
        if (width < 0) width = int(part.size());
        std::vector<LevelShapePreview::Cell> rowCells;
        int col = 0;
        size_t n = part.size() < 9002 ? part.size() : 9002;
        for (size_t i = 0; i < n; ++i) {
            char c = part[i];
            if (IsTile(c)) {
                out.push_back({width - 1 - col, layer, row});
                ++col;
            } else if (c == '.') {
                ++col;
            } else if (c == '/') {
                ++layer;
                row = 0;
                col = 0;
            } else if (c == 'z') {
                return;
            }
        }
        ++row;
    }
}
}  // namespace

std::vector<LevelShapePreview::Cell> LevelShapePreview::FromTexts(const std::string& levelText,
                                                                  const std::string& shapeText, std::string& error) {
    std::vector<Cell> tiles;
    std::vector<std::string> fields = Split(MakeCube::MyTrimA(levelText), ',');
    if (fields.size() < 24) {
        error += "\nPreview: level text too short";
        return tiles;
    }
    std::vector<std::string> patterns = Split(MakeCube::MyTrimB(shapeText), 'z');
    for (auto& p : patterns) p += 'z';
    for (int r = 0; r < kMaxRecords; ++r) {
        size_t base = 8 + size_t(r) * 12;
        if (base >= fields.size() || fields[base].empty()) break;
        char kind = fields[base][0];
        if (kind == '9') break;
        if (kind == '8') continue;
        if (base + 5 >= fields.size()) {
            error += "\nPreview: record " + std::to_string(r) + " is cut short";
            break;
        }
        // ParseDecimal wraps, so a damaged number is any int; only the pattern number indexes anything.
        int pattern = ParseDecimal(fields[base + 2]);
        if (pattern < 0 || size_t(pattern) >= patterns.size()) {
            error += "\nPreview: record " + std::to_string(r) + " names no pattern " + std::to_string(pattern);
            continue;
        }
        int px = ParseDecimal(fields[base + 3]), py = ParseDecimal(fields[base + 4]),
            pz = ParseDecimal(fields[base + 5]);
        std::vector<Cell> cells;
        PatternCells(patterns[size_t(pattern)], cells);
        for (const Cell& c : cells) {
            if (int(tiles.size()) >= kMaxTiles) {
                error += "\nPreview: more than " + std::to_string(kMaxTiles) + " tiles";
                return tiles;
            }
            tiles.push_back({int(unsigned(px) + unsigned(c.x) - 50u), int(unsigned(py) + unsigned(c.y)),
                             int(unsigned(pz) + unsigned(c.z) - 50u)});
        }
    }
    return tiles;
}

std::vector<LevelShapePreview::Cell> LevelShapePreview::Load(int theme, int level, std::string& error) {
    const std::vector<std::string>& list = TableName::ListForTheme(theme);
    if (level < 0 || level >= TableName::LevelCount(theme) || size_t(level) >= list.size()) {
        error += "\nPreview: no level " + std::to_string(level) + " in theme " + std::to_string(theme);
        return {};
    }
    std::string folder = "LevelTab/Themes" + std::to_string(theme >= 0 && theme < 3 ? theme : 3);
    const std::string& name = list[size_t(level)];
    auto levelText = Resources::LoadText(folder + "/Level/" + name + "_level");
    auto shapeText = Resources::LoadText(folder + "/Shape/" + name + "_shape");
    if (!levelText || !shapeText) {
        error += "\nPreview: texts of " + name + " missing";
        return {};
    }
    return FromTexts(*levelText, *shapeText, error);
}

}  // namespace tessera
