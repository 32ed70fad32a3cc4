/*
 * Turns a level's two texts into a list of filled grid cells. Load finds the level's name in the
 * theme's list, reads both texts and hands them to FromTexts, which splits the level text at
 * commas, walks its records and lays out the pattern each one names. Problems add a line to the
 * error text, and tiles gathered before a problem in the records are still returned.
 */
#include "menu/LevelShapePreview.h"

#include "board/LevelFormat.h"
#include "board/TableName.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace tessera {

std::vector<LevelShapePreview::Cell> LevelShapePreview::FromTexts(const std::string& levelText,
                                                                  const std::string& shapeText, std::string& error) {
    std::vector<Cell> tiles;
    std::vector<std::string> fields = LevelFormat::SplitKeep(LevelFormat::CleanLevelText(levelText), ',');
    if (fields.size() < size_t(LevelFormat::kMinLevelFields)) {
        error += "\nPreview: level text too short";
        return tiles;
    }
    std::vector<std::string> patterns = LevelFormat::CutPatterns(LevelFormat::CleanShapeText(shapeText));
    for (int r = 0; r < LevelFormat::kMaxRecords; ++r) {
        // Records have a fixed width after the header. Within one, field 0 is the kind, field 2
        // the pattern number and fields 3 to 5 the position.
        size_t base = LevelFormat::kHeaderFields + size_t(r) * LevelFormat::kRecordFields;
        if (base >= fields.size() || fields[base].empty()) break;
        char kind = fields[base][0];
        if (kind == '9') break;
        // Skipped before the length check, so a short record of this kind is not reported.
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
        for (const LevelFormat::PatternCell& c : LevelFormat::LayOutPattern(patterns[size_t(pattern)]).cells) {
            // Tested before each push, so the list never grows past kMaxTiles.
            if (int(tiles.size()) >= kMaxTiles) {
                error += "\nPreview: more than " + std::to_string(kMaxTiles) + " tiles";
                return tiles;
            }
            // Unsigned sums wrap where int sums would overflow, which matters because the position
            // can be any int. Only x and z are shifted by 50: px 52 with c.x 3 gives x 5, while y
            // is simply py plus the layer.
            tiles.push_back({int(unsigned(px) + unsigned(c.x) - 50u), int(unsigned(py) + unsigned(c.layer)),
                             int(unsigned(pz) + unsigned(c.row) - 50u)});
        }
    }
    return tiles;
}

std::vector<LevelShapePreview::Cell> LevelShapePreview::Load(int theme, int level, std::string& error) {
    const std::vector<std::string>& list = TableName::ListForTheme(theme);
    // The sign is tested before the cast, and the list's own size is tested as well as the level
    // count, so the index below stays in range.
    if (level < 0 || level >= TableName::LevelCount(theme) || size_t(level) >= list.size()) {
        error += "\nPreview: no level " + std::to_string(level) + " in theme " + std::to_string(theme);
        return {};
    }
    // Any theme outside 0 to 2 reads from the folder Themes3.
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
