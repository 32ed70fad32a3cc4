/*
 * Turns level and shape texts into pieces a board can be built from. CutPatterns splits a cleaned
 * shape text into patterns and LayOutPattern turns one pattern into cells, while FromFields reads
 * a level record from fields already cut. The functions share no state.
 */
#include "board/LevelFormat.h"

#include <algorithm>

#include "platform/Text.h"

namespace tessera::LevelFormat {

namespace {
std::string Erase(std::string_view s, std::string_view drop) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (drop.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}
}  // namespace

std::string CleanLevelText(std::string_view text) {
    // The 8 counts the characters listed; one added without raising it would be left out.
    return Erase(text, std::string_view("'\" +\r\n\t=", 8));
}

std::string CleanShapeText(std::string_view text) {
    return Erase(text, std::string_view("'\" +\r\n\t=,", 9));
}

std::vector<std::string> SplitKeep(std::string_view s, char sep, size_t most) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        // One piece short of `most` the search stops and the rest stays whole: "a,b,c" with most 2
        // gives "a" and "b,c".
        size_t at = out.size() + 1 >= most ? std::string_view::npos : s.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> CutPatterns(std::string_view cleanedShapeText) {
    std::vector<std::string> patterns = SplitKeep(cleanedShapeText, 'z');
    // "#z##z" gives "#z", "##z" and a last "z", from the empty piece after the final cut.
    for (auto& p : patterns) p += 'z';
    return patterns;
}

LevelRecord LevelRecord::FromFields(const std::vector<std::string>& fields, size_t first) {
    auto f = [&](size_t i) { return ParseDecimal(fields[first + i]); };
    LevelRecord r;
    r.kind = f(0);
    r.unused = f(1);
    r.pattern = f(2);
    r.x = f(3);
    r.y = f(4);
    r.z = f(5);
    r.scaleX = f(6);
    r.scaleY = f(7);
    r.scaleZ = f(8);
    r.turnX = f(9);
    r.turnY = f(10);
    r.turnZ = f(11);
    return r;
}

// "#.#-##/#z" has width 3: row 0 puts tiles at x 2 and 0, row 1 at x 2 and 1, then "/" sets depth
// 2 and the last "#" lands at x 2, layer 1, row 0.
PatternLayout LayOutPattern(std::string_view pattern) {
    PatternLayout out;
    std::vector<std::string> parts = SplitKeep(pattern, '-');
    int layer = 0, row = 0;
    for (const std::string& part : parts) {
        // An empty part, as from "--", ends the layout; the check also keeps IsSkippedPart from
        // reading the first character of an empty part.
        if (part.empty()) break;
        if (IsSkippedPart(part)) continue;
        if (out.width == 0) out.width = int(part.size());
        int column = 0;
        for (size_t i = 0; i < part.size() && i < kPatternReadLimit; ++i) {
            char ch = part[i];
            if (IsTileChar(ch)) {
                out.cells.push_back({out.width - 1 - column, layer, row, ch});
                ++column;
            } else if (ch == '.') {
                ++column;
            } else if (ch == '/') {
                out.depth = std::max(out.depth, row + 1);
                ++layer;
                row = 0;
                column = 0;
            } else if (ch == 'z') {
                out.layerBreaks = layer;
                break;
            }
        }
        ++row;
    }
    return out;
}

}  // namespace tessera::LevelFormat
