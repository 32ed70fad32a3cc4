/*
 * Turns a level text and its shape text into the grid cells its tiles would fill, and lists what
 * stops that from working. CheckLevelFolder finds the text pairs on disk and hands each to
 * CheckLevelTexts, which strips and splits both texts, walks the fixed-width records and asks
 * LayOutPattern for the cells of each shape. Those cells are centred in a box, moved to the grid
 * and marked there with their record number, so that overlaps and side contact between shapes show
 * up. Findings go into two lists: an entry in breaks makes the level broken, an entry in warnings
 * does not. With a board callback, its result is compared with the checker's own reading before it
 * replaces the printed figures.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>

#include "Catalogue.h"

namespace levelgen {
namespace {

// Row parts are read up to this index and no further.
constexpr size_t kRowReadLimit = 9002;

// Accepts letters up to n, although only a to k have an item group. LayOutPattern still lays l, m
// and n out as tiles and reports them as a break, so they stay in the counts.
bool IsTileChar(char c) {
    return c == '#' || (c >= 'a' && c <= 'n');
}

// Reads part[0], so the caller must stop at an empty part first, as both passes in LayOutPattern
// do. In cleaned text '=' and the quote are already gone; those two tests matter only for a
// pattern passed in raw.
bool IsSkippedPart(std::string_view part) {
    const char c = part[0];
    return c == '=' || c == '\'' || c == '/' || (c >= 'A' && c <= 'N');
}

std::string Str(int v) {
    return std::to_string(v);
}

// ok reflects only whether the file could be opened, so an empty file comes back as an empty
// string with ok true. Binary mode leaves the line ends in place; the cleaning functions drop them
// later.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Theme 0 scenery entries that name a template; the others are empty.
bool Theme0EntryNamed(int index) {
    return (index >= 0 && index <= 8) || (index >= 15 && index <= 18) || (index >= 25 && index <= 27);
}

// Holds for each cell the record number of the last shape that put a tile there, or -1 for none.
// At does no bounds check, so coordinates must be tested before it is called.
struct Grid {
    std::vector<int16_t> owner = std::vector<int16_t>(static_cast<size_t>(kGridX) * kGridY * kGridZ, -1);
    static bool Inside(int x, int y, int z) {
        return x >= 0 && x < kGridX && y >= 0 && y < kGridY && z >= 0 && z < kGridZ;
    }
    int16_t& At(int x, int y, int z) {
        return owner[(static_cast<size_t>(x) * kGridY + static_cast<size_t>(y)) * kGridZ + static_cast<size_t>(z)];
    }
};

// "[record:tiles ...]"
std::string ShapeList(const std::vector<std::array<int, 2>>& shapes) {
    // Two shapes, record 0 with 24 tiles and record 2 with 36, give "[0:24 2:36]"; no shapes give
    // "[]".
    std::string s = "[";
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (i > 0) s.push_back(' ');
        s.append(Str(shapes[i][0])).push_back(':');
        s.append(Str(shapes[i][1]));
    }
    s.push_back(']');
    return s;
}

struct BuiltTile {
    int x, y, z;
};

}  // namespace

// Line breaks and spaces vanish instead of separating anything, so digits on both sides of a line
// break join into one number: "10, 2" followed by "3" on the next line becomes 10,23. Commas stay,
// because they are the field separators.
std::string CleanLevelText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\'' || c == '"' || c == ' ' || c == '+' || c == '\r' || c == '\n' || c == '\t' || c == '=') continue;
        out.push_back(c);
    }
    return out;
}

// Commas carry no meaning in a shape text, so they go as well; one left inside a row would be
// noted by LayOutPattern as an ignored character.
std::string CleanShapeText(std::string_view text) {
    std::string out = CleanLevelText(text);
    std::erase(out, ',');
    return out;
}

// Always returns one part more than there are separators: "a,,b," gives "a", "", "b" and "", and
// an empty text gives one empty part. The empty parts must stay, since level fields are found by
// position and an empty row part ends a pattern.
std::vector<std::string> SplitKeepEmpty(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// A text that ends in z yields one extra pattern holding just "z". With two closed patterns the
// numbers 0, 1 and 2 are therefore all in range, and 2 is a pattern without tiles.
std::vector<std::string> CutPatterns(std::string_view cleaned) {
    std::vector<std::string> patterns = SplitKeepEmpty(cleaned, 'z');
    for (auto& p : patterns) p.push_back('z');
    return patterns;
}

// The sum is kept unsigned so that overflow wraps instead of being undefined. An empty string
// gives 0. A minus sign counts as a digit worth -3, so "-5" reads as -30 + 5 = -25; callers that
// need real digits must test for them first.
int32_t Str2Int(std::string_view s) {
    uint32_t v = 0;
    for (char c : s) v = v * 10u + static_cast<uint32_t>(static_cast<unsigned char>(c)) - 48u;
    return static_cast<int32_t>(v);
}

// Rows are split by '-', layers by '/', and z ends the pattern. Traced for "##-##/##-##/z": the
// parts are "##", "##/##" and "##/z", the first gives width 2, each '/' closes a layer of two rows
// so depth is 2, and z is met on layer 2, so breaks is 2. A part that contains '/' holds the last
// row of one layer and the first row of the next.
PatternLayout LayOutPattern(std::string_view pattern) {
    PatternLayout out;
    const std::vector<std::string> parts = SplitKeepEmpty(pattern, '-');

    // Item descriptors.
    for (const auto& part : parts) {
        // An empty part ends the whole pattern in all three loops, so descriptors placed after it
        // are not read either.
        if (part.empty()) break;
        const char c = part[0];
        if (c < 'A' || c > 'N') continue;
        // 'A' is 65, so A to K become groups 1 to 11, the same numbers the lower-case tile letters
        // a to k get in CheckLevelTexts.
        const int group = c - 64;
        if (group > 11) {
            out.breaksFound.push_back("item descriptor " + std::string(1, c) +
                                      " beyond K (a shape has 11 item groups)");
            continue;
        }
        if (part.size() < 17) {
            out.breaksFound.push_back("item descriptor " + part + " shorter than 17 characters");
            continue;
        }
        bool digits = true;
        // Character 1 is not tested or used. The digit test has to come before num, because
        // Str2Int would turn other characters into a number without complaint.
        for (size_t i = 2; i < 17; ++i) digits = digits && part[i] >= '0' && part[i] <= '9';
        if (!digits) {
            out.breaksFound.push_back("item descriptor " + part + " holds a non-digit in characters 2-16");
            continue;
        }
        auto num = [&](size_t from, size_t len) { return Str2Int(std::string_view(part).substr(from, len)); };
        ItemDescriptor d;
        // In "A1090000000505450" the rotations are 090, 000 and 000 and the offsets 50, 54 and 50.
        // Offsets are stored 50 too high, so these become 0, 4 and 0, which is one whole cell
        // along the second axis.
        d.group = group;
        d.rotation = {num(2, 3), num(5, 3), num(8, 3)};
        d.offset = {num(11, 2) - 50, num(13, 2) - 50, num(15, 2) - 50};
        out.items.push_back(d);
    }

    // Measuring pass.
    int breaksSeen = 0;
    for (const auto& part : parts) {
        if (part.empty()) break;
        if (IsSkippedPart(part)) continue;
        // The width has to be known before any cell is placed, since the filling pass counts x
        // down from it. It is the length of the whole first part, so a '/' or z in that part
        // counts too: "##/z" has width 4.
        if (out.width == 0) out.width = static_cast<int>(part.size());
        const size_t n = std::min(part.size(), kRowReadLimit);
        bool ended = false;
        for (size_t i = 0; i < n; ++i) {
            if (part[i] == '/') ++breaksSeen;
            if (part[i] == 'z') {
                out.breaks = breaksSeen;
                ended = true;
                break;
            }
        }
        if (ended) break;
    }
    // Kept apart from breaks, which stays 0 when no z is reached in the parts that are read.
    out.slashes = breaksSeen;

    // Filling pass.
    int layer = 0, row = 0;
    bool reachedEnd = false, tooLong = false, badLetter = false;
    std::set<char> ignored;
    size_t partIndex = 0;
    for (; partIndex < parts.size(); ++partIndex) {
        const auto& part = parts[partIndex];
        if (part.empty()) break;
        if (IsSkippedPart(part)) continue;
        int column = 0;
        const size_t n = std::min(part.size(), kRowReadLimit);
        bool ended = false;
        for (size_t i = 0; i < n && !ended; ++i) {
            const char c = part[i];
            if (IsTileChar(c)) {
                ++out.tilesWritten;
                if (c > 'k') badLetter = true;
                // Rows are mirrored: with width 4 the first character lands on x 3 and the fourth
                // on x 0. A fifth would get x -1, so it is reported as a row that is too long and
                // its tile is not stored.
                const int x = out.width - 1 - column;
                if (x < 0) {
                    tooLong = true;
                } else if (x >= kStaging || layer >= kStaging || row >= kStaging) {
                    ++out.tilesOutsideStaging;
                } else {
                    // The index order x, layer, row must match PatternLayout::At, which reads
                    // these cells back.
                    out.staging[static_cast<size_t>((x * kStaging + layer) * kStaging + row)] = c;
                }
                ++column;
            } else if (c == '.') {
                // An empty cell beyond the width is reported like a tile, so trailing dots can
                // break a pattern too.
                if (out.width - 1 - column < 0) tooLong = true;
                ++column;
            } else if (c == '/') {
                // Depth is measured only here, so rows after the last '/' do not count. A pattern
                // without any '/' keeps depth 0, which later shifts its rows towards the far side
                // of the box.
                out.depth = std::max(out.depth, row + 1);
                ++layer;
                // What follows in the same part is row 0 of the new layer; the increment at the
                // end of the part then moves on to row 1.
                row = 0;
                column = 0;
            } else if (c == 'z') {
                out.breaks = layer;
                ended = true;
                reachedEnd = true;
            } else {
                ignored.insert(c);
            }
        }
        ++row;
        if (reachedEnd) break;
    }
    if (tooLong) out.breaksFound.push_back("a row is longer than the first row (" + Str(out.width) + ")");
    if (badLetter) out.breaksFound.push_back("item letter beyond k (a shape has 11 item groups)");
    if (out.tilesOutsideStaging > 0)
        out.breaksFound.push_back(Str(out.tilesOutsideStaging) + " tiles lie beyond the 30-cell staging area");
    if (!reachedEnd) {
        bool tilesAfter = false;
        // partIndex still points at the empty part that stopped the loop, so the search starts
        // just behind it. Tiles found there would be lost, which is a break; without any it is
        // only a note.
        for (size_t i = partIndex + 1; i < parts.size(); ++i)
            for (char c : parts[i]) tilesAfter = tilesAfter || IsTileChar(c);
        if (tilesAfter)
            out.breaksFound.push_back("an empty part (\"--\") ends the pattern before tiles that are never read");
        else
            out.notes.push_back("an empty part ends the pattern before its z");
    }
    if (!ignored.empty()) {
        std::string chars(ignored.begin(), ignored.end());
        out.notes.push_back("ignored characters in rows: " + chars);
    }
    return out;
}

// Carries on after most faults so that one run lists as many as possible. Only too few fields, a
// missing record start or a cut-off record stop the record walk early, because the positions of
// later fields then mean nothing.
LevelCheck CheckLevelTexts(std::string_view levelText, std::string_view shapeText, int theme, std::string name) {
    LevelCheck lc;
    lc.name = std::move(name);
    lc.theme = theme;
    const std::vector<std::string> fields = SplitKeepEmpty(CleanLevelText(levelText), ',');
    const std::vector<std::string> patterns = CutPatterns(CleanShapeText(shapeText));
    const int nf = static_cast<int>(fields.size());
    if (nf < kMinLevelFields) {
        lc.breaks.push_back("only " + Str(nf) + " fields (at least 24 needed): the level is empty");
        return lc;
    }
    lc.startShape = Str2Int(fields[3]);

    Grid grid;
    std::vector<std::vector<BuiltTile>> tilesByRecord(kMaxRecords);
    bool ended = false;
    int r = 0;
    for (; r < kMaxRecords; ++r) {
        // Eight header fields come first and each record takes twelve, so record 0 starts at field
        // 8 and record 2 at field 32.
        const int p = 8 + 12 * r;
        const std::string rec = "record " + Str(r) + ": ";
        if (p >= nf) {
            lc.breaks.push_back(rec + "field 0 missing: the record list has no end record");
            break;
        }
        const std::string& kind = fields[static_cast<size_t>(p)];
        // The end record is tested before the length check below, so a short one gives only a
        // warning while any other short record is a break.
        if (!kind.empty() && kind[0] == '9') {
            if (p + 11 >= nf) lc.warnings.push_back(rec + "end record has only " + Str(nf - p) + " of 12 fields");
            ended = true;
            break;
        }
        if (p + 11 >= nf) {
            lc.breaks.push_back(rec + "only " + Str(nf - p) + " of 12 fields");
            break;
        }
        std::array<int, 12> col{};
        for (int i = 0; i < 12; ++i) col[static_cast<size_t>(i)] = Str2Int(fields[static_cast<size_t>(p + i)]);
        // Counts decorations and shapes alike, but not the end record.
        ++lc.records;

        // An empty kind field, or one that starts with neither 8 nor 9, falls through and is read
        // as a shape record.
        if (!kind.empty() && kind[0] == '8') {
            ++lc.decorations;
            if (kind.size() < 2) {
                lc.breaks.push_back(rec + "decoration record without its kind digit");
                continue;
            }
            const int dk = kind[1] - 48;
            const int index = col[2];
            if (index > 50) {
                lc.warnings.push_back(rec + "table index " + Str(index) + " above 50 is ignored");
                continue;
            }
            // Kinds 1 and 9 are settled before the theme is looked at. For the other kinds the
            // theme decides which index range places an object, and only placed objects count
            // towards the scenery limit.
            if (dk == 1) {
                if (index >= 1 && index <= 4)
                    ++lc.sceneryObjects;
                else
                    lc.breaks.push_back(rec + "rock index " + Str(index) + " names no template (1-4 only)");
            } else if (dk == 9) {
                if (theme == 1) lc.warnings.push_back(rec + "background offset does nothing in theme 1");
            } else if (theme == 0) {
                if (index > 40) {
                    lc.breaks.push_back(rec + "theme 0 decoration index " + Str(index) + " has no entry (0-40)");
                } else {
                    if (!Theme0EntryNamed(index))
                        lc.warnings.push_back(rec + "empty decoration entry " + Str(index) +
                                              ": a small rock stands in");
                    ++lc.sceneryObjects;
                }
            } else if (theme == 3) {
                if (index > 6)
                    lc.warnings.push_back(rec + "theme 3 decoration index " + Str(index) + " places nothing");
                else
                    ++lc.sceneryObjects;
            } else {
                lc.warnings.push_back(rec + "decoration kind " + Str(dk) + " places nothing in theme " + Str(theme));
            }
            continue;
        }

        // Shape record.
        ShapeCheck sc;
        sc.record = r;
        sc.pattern = col[2];
        // Has to come before patterns is indexed, because a wrapped number from Str2Int can be
        // negative. The shape is still listed, with no tiles, so it shows up in the verbose
        // output.
        if (sc.pattern < 0 || sc.pattern >= static_cast<int>(patterns.size())) {
            lc.breaks.push_back(rec + "pattern number " + Str(sc.pattern) + " beyond the last pattern (" +
                                Str(static_cast<int>(patterns.size()) - 1) + ")");
            lc.shapes.push_back(sc);
            continue;
        }
        // Laid out afresh for each record, so a faulty pattern used by two records is reported
        // under both.
        const PatternLayout lay = LayOutPattern(patterns[static_cast<size_t>(sc.pattern)]);
        for (const auto& b : lay.breaksFound) lc.breaks.push_back(rec + "pattern " + Str(sc.pattern) + ": " + b);
        for (const auto& n : lay.notes) lc.warnings.push_back(rec + "pattern " + Str(sc.pattern) + ": " + n);
        if (!lay.items.empty() && sc.pattern != r)
            lc.warnings.push_back(rec + "item descriptors are kept under pattern " + Str(sc.pattern) +
                                  " but the group turns use record " + Str(r));
        sc.width = lay.width;
        sc.depth = lay.depth;
        sc.breaks = lay.breaks;
        if (lay.width > kBoxX) lc.breaks.push_back(rec + "Shape X too large " + Str(r) + " " + Str(lay.width));
        if (lay.depth > kBoxZ) lc.breaks.push_back(rec + "Shape Y too large " + Str(r) + " " + Str(lay.depth));
        if (lay.breaks > kBoxY) lc.breaks.push_back(rec + "Shape Z too large " + Str(r) + " " + Str(lay.breaks));
        // Centres the pattern, with the odd cell left over on the low side. In a box 12 wide,
        // width 4 gives 9 / 2 = 4 and columns 4 to 7; width 5 also gives 4 and columns 4 to 8.
        // Width 15 gives -1, so its first column falls before the box.
        const int offX = (kBoxX - lay.width + 1) / 2;
        const int offZ = (kBoxZ - lay.depth + 1) / 2;

        std::set<int> layersUsed;
        std::set<int> groupsUsed;
        int outsideBox = 0, leftOfBox = 0, outsideGrid = 0, overlays = 0;
        for (int x = 0; x < kStaging; ++x)
            for (int j = 0; j < kStaging; ++j)
                for (int i = 0; i < kStaging; ++i) {
                    const char c = lay.At(x, j, i);
                    if (c == 0) continue;
                    if (x >= kBoxX || j >= kBoxY || i >= kBoxZ) {
                        ++outsideBox;
                        continue;
                    }
                    // Counted before centring, while built is counted after it. The two differ
                    // when the measured width or depth is not the real one: with depth 0 the row
                    // offset is 13 / 2 = 6, so a tile in row 6 is dealt but lands on box row 12
                    // and is not built.
                    ++sc.dealt;
                    const int bx = offX + x, bz = offZ + i;
                    if (bx < 0 || bz < 0) {
                        ++leftOfBox;
                        continue;
                    }
                    if (bx >= kBoxX || bz >= kBoxZ) continue;
                    ++sc.built;
                    layersUsed.insert(j);
                    // 'a' is 97 and becomes group 1, matching descriptor 'A'; group 0 stands for
                    // plain '#' tiles, which no descriptor can name.
                    groupsUsed.insert(c == '#' ? 0 : c - 96);
                    // The x and z fields are stored 50 too high, the y field is not: x field 100
                    // with box column 4 gives grid x 54.
                    const int gx = col[3] + bx - 50, gy = col[4] + j, gz = col[5] + bz - 50;
                    // Must run before grid.At. A tile rejected here stays in the built count but
                    // gets no entry in cells or the grid, so it takes no part in the overlap and
                    // contact tests.
                    if (gx < 1 || gx > 118 || gy < 0 || gy > 59 || gz < 1 || gz > 118) {
                        ++outsideGrid;
                        continue;
                    }
                    int16_t& o = grid.At(gx, gy, gz);
                    // Cells within one shape are distinct, so an owner found here is an earlier
                    // record. The later record takes the cell over, but the earlier one keeps the
                    // tile in tilesByRecord.
                    if (o >= 0) ++overlays;
                    o = static_cast<int16_t>(r);
                    tilesByRecord[static_cast<size_t>(r)].push_back({gx, gy, gz});
                    sc.cells.push_back({gx, gy, gz});
                }
        sc.layers = static_cast<int>(layersUsed.size());
        // Tiles are numbered row by row, then layer by layer, then column by column.
        std::sort(sc.cells.begin(), sc.cells.end(),
                  [](const auto& a, const auto& b) { return std::tie(a[2], a[1], a[0]) < std::tie(b[2], b[1], b[0]); });
        if (outsideBox > 0)
            lc.breaks.push_back(rec + Str(outsideBox) + " tiles of the pattern lie outside the 12 x 16 x 12 box");
        if (leftOfBox > 0) lc.breaks.push_back(rec + Str(leftOfBox) + " tiles fall before the first box column or row");
        if (sc.dealt % 2 != 0) lc.breaks.push_back(rec + "Count is Odd number  " + Str(sc.dealt));
        if (sc.built != sc.dealt)
            lc.breaks.push_back(rec + "tiles built (" + Str(sc.built) + ") differ from tiles dealt (" + Str(sc.dealt) +
                                "): rows or columns beyond the measured size fall outside the box");
        if (sc.dealt > kMaxDealtTiles)
            lc.breaks.push_back(rec + Str(sc.dealt) + " tiles: above 272 the shape gets no deal of its own");
        if (sc.built > kMaxShapeObjects) lc.breaks.push_back(rec + Str(sc.built) + " tile objects: above 300");
        if (outsideGrid > 0)
            lc.breaks.push_back(rec + Str(outsideGrid) + " tiles outside 1<=x<=118, 0<=y<=59, 1<=z<=118");
        if (overlays > 0) lc.breaks.push_back(rec + "Overlay " + Str(r) + " (" + Str(overlays) + " cells)");
        for (const auto& d : lay.items)
            if (!groupsUsed.count(d.group))
                lc.warnings.push_back(rec + "item descriptor " + std::string(1, static_cast<char>(64 + d.group)) +
                                      " names a group without tiles");
        if (sc.built == 0) lc.warnings.push_back(rec + "shape places no tiles");
        lc.tiles += sc.built;
        // Layers of a level are those of its tallest stack of used layers in one shape, not a sum
        // and not a height on the grid.
        lc.layers = std::max(lc.layers, sc.layers);
        lc.shapes.push_back(sc);
    }
    if (!ended && r == kMaxRecords && nf > 8 + 12 * kMaxRecords)
        lc.warnings.push_back("fields after record 39 are ignored");

    if (lc.tiles > kMaxLevelTiles) lc.breaks.push_back(Str(lc.tiles) + " tiles in the level: at most 1999 can fly in");
    if (lc.sceneryObjects > kMaxScenery) lc.breaks.push_back(Str(lc.sceneryObjects) + " scenery objects: at most 60");
    bool anyTiles = false, startOk = false;
    for (const auto& s : lc.shapes) {
        anyTiles = anyTiles || s.built > 0;
        startOk = startOk || (s.record == lc.startShape && s.built > 0);
    }
    if (!anyTiles)
        lc.breaks.push_back("Shape not fount: the level has no shape with tiles");
    else if (!startOk)
        lc.warnings.push_back("start shape " + Str(lc.startShape) + " is not a shape with tiles");

    // Tiles of different shapes side by side block each other under the free-tile rule.
    std::set<std::pair<int, int>> touching;
    for (size_t a = 0; a < tilesByRecord.size(); ++a)
        for (const auto& t : tilesByRecord[a]) {
            // Looks only at the four side neighbours on the same y; tiles above, below or at a
            // corner do not count as contact.
            const int nx[4] = {t.x - 1, t.x + 1, t.x, t.x};
            const int nz[4] = {t.z, t.z, t.z - 1, t.z + 1};
            for (int k = 0; k < 4; ++k) {
                if (!Grid::Inside(nx[k], t.y, nz[k])) continue;
                const int o = grid.At(nx[k], t.y, nz[k]);
                if (o >= 0 && o != static_cast<int>(a))
                    touching.insert({std::min<int>(o, static_cast<int>(a)), std::max<int>(o, static_cast<int>(a))});
            }
        }
    for (const auto& [s0, s1] : touching)
        lc.warnings.push_back("shapes " + Str(s0) + " and " + Str(s1) + " touch: their tiles block each other");
    return lc;
}

int CheckLevelFolder(const std::filesystem::path& root, bool requireCatalogue, bool verbose, std::ostream& out,
                     const BoardRun& board) {
    namespace fs = std::filesystem;
    // Accepts either the folder above LevelTab or LevelTab itself, falling back to root when there
    // is no such subfolder.
    fs::path tab = root / "LevelTab";
    if (!fs::is_directory(tab)) tab = root;
    int broken = 0, checked = 0, warned = 0;
    for (int t = 0; t < kThemeCount; ++t) {
        const fs::path levelDir = tab / ("Themes" + Str(t)) / "Level";
        const fs::path shapeDir = tab / ("Themes" + Str(t)) / "Shape";
        // Filled from the level texts alone, so a shape text without a level text goes
        // unmentioned. The set also fixes the order of the report, whatever order the directory
        // gives.
        std::set<std::string> names;
        std::error_code ec;
        if (fs::is_directory(levelDir, ec))
            for (const auto& e : fs::directory_iterator(levelDir, ec)) {
                const std::string f = e.path().filename().string();
                const std::string suffix = "_level.txt";
                if (f.size() > suffix.size() && f.ends_with(suffix))
                    names.insert(f.substr(0, f.size() - suffix.size()));
            }
        if (requireCatalogue)
            for (auto n : ThemeNames(t))
                if (!names.count(std::string(n))) {
                    out << "Themes" << t << "/" << n << ": BREAK level text missing\n";
                    // A missing catalogue level raises broken but not checked, so the last line
                    // can show more broken levels than checked ones.
                    ++broken;
                }
        for (const auto& n : names) {
            ++checked;
            // When neither text opens, the message names the level text only.
            bool okL = false, okS = false;
            const std::string lt = ReadFile(levelDir / (n + "_level.txt"), okL);
            const std::string st = ReadFile(shapeDir / (n + "_shape.txt"), okS);
            const std::string label = "Themes" + Str(t) + "/" + n;
            if (!okL || !okS) {
                out << label << ": BREAK " << (okL ? "shape text" : "level text") << " missing or unreadable\n";
                ++broken;
                continue;
            }
            LevelCheck lc = CheckLevelTexts(lt, st, t, n);
            // Tiles per shape record with tiles, as the checker reads them.
            std::vector<std::array<int, 2>> perShape;
            // Shapes without tiles are left out, and the rest follow in record order. The
            // comparison with the board depends on both, since it compares the lists element by
            // element.
            for (const auto& sc : lc.shapes)
                if (sc.built > 0) perShape.push_back({sc.record, sc.built});
            if (board) {
                // The comparison must come before the board's breaks are added and its figures
                // copied over, or it would compare the board with itself. It is skipped if either
                // side found a break, since differing counts are then to be expected.
                const BoardFindings bf = board(t, n, lt, st);
                // On a level both call clean, the two readers must agree tile for tile.
                if (lc.Ok() && bf.breaks.empty() && (bf.shapes != perShape || bf.tiles != lc.tiles))
                    lc.breaks.push_back("the board builds tiles per shape " + ShapeList(bf.shapes) +
                                        " where the checker reads " + ShapeList(perShape));
                for (const auto& b : bf.breaks) lc.breaks.push_back(b);
                perShape = bf.shapes;
                lc.tiles = bf.tiles;
                lc.layers = bf.layers;
            }
            out << label << ": " << (lc.Ok() ? "ok" : "BROKEN") << " tiles " << lc.tiles << " shapes "
                << perShape.size() << " layers " << lc.layers << " records " << lc.records << " per shape [";
            for (size_t i = 0; i < perShape.size(); ++i) out << (i ? " " : "") << perShape[i][1];
            out << "]\n";
            if (verbose)
                for (const auto& s : lc.shapes)
                    out << "  record " << s.record << ": pattern " << s.pattern << " W " << s.width << " R " << s.depth
                        << " B " << s.breaks << " dealt " << s.dealt << " built " << s.built << " layers " << s.layers
                        << "\n";
            for (const auto& b : lc.breaks) out << "  BREAK " << b << "\n";
            for (const auto& w : lc.warnings) out << "  warning " << w << "\n";
            // Tested after the board's breaks have been merged, so a level that only the board
            // rejects counts as broken too. A level can count both as broken and as having
            // warnings.
            if (!lc.Ok()) ++broken;
            if (!lc.warnings.empty()) ++warned;
        }
    }
    out << "checked " << checked << " levels: " << broken << " broken, " << warned << " with warnings\n";
    return broken;
}

}  // namespace levelgen
