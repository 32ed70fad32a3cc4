// Level texts and building: catalogue lookup, cleaning, parsing, laying out patterns, dealing faces, making tiles.

#include <algorithm>

#include "board/MakeCube.h"
#include "board/TableName.h"
#include "board/TileName.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "state/GameState.h"

namespace tessera {

namespace {

using namespace LevelFormat;

// Themes 0 to 2 have their own folder and every other number shares folder 3, so both 7 and -1
// give "3".
std::string ThemeFolder(int theme) {
    return std::to_string(theme >= 0 && theme <= 2 ? theme : 3);
}

// Digit value of character i, a missing character reading as "0".
int DigitAt(const std::string& s, size_t i) {
    return i < s.size() ? int(static_cast<unsigned char>(s[i])) - 48 : 0;
}

}  // namespace

// Reads exactly three places and ignores what follows, so callers can pass the whole rest of a
// descriptor. Missing places count as trailing zeros: "9" gives 900, not 9. Characters other than
// digits are not rejected and simply shift the sum.
int MakeCube::str3int(const std::string& str) {
    return 100 * DigitAt(str, 0) + 10 * DigitAt(str, 1) + DigitAt(str, 2);
}

// Same reading with two places: "54" gives 54 and "5" gives 50.
int MakeCube::str2int(const std::string& str) {
    return 10 * DigitAt(str, 0) + DigitAt(str, 1);
}

void MakeCube::GetLevelBuffers(int rel) {
    // Cleared before any check, so a failed lookup leaves an empty text and not the previous
    // level's.
    LevelBuffersTemps.clear();
    const auto& list = TableName::ListForTheme(SelThemes);
    if (rel < 0 || rel >= int(list.size())) {
        AppendError("\nLevel not in list " + std::to_string(rel));
        return;
    }
    std::string path = "LevelTab/Themes" + ThemeFolder(SelThemes) + "/Level/" + list[size_t(rel)] + "_level";
    std::string problem;
    auto text = Resources::LoadText(path, &problem);
    if (!text) {
        // An empty problem means the text was not found; otherwise it holds the reason the text
        // was refused, and the message quotes it.
        AppendError((problem.empty() ? "\nLevel text not found " : "\nLevel text refused (" + problem + ") ") + path);
        return;
    }
    LevelBuffersTemps = CleanLevelText(*text);
}

// Works without a board and keeps no state: it returns the raw texts, before the cleaning that the
// build applies. A missing shape text counts as empty, while a missing level text makes the whole
// result empty.
std::string MakeCube::LevelTexts(int theme, int rel) {
    const auto& list = TableName::ListForTheme(theme);
    if (rel < 0 || rel >= int(list.size())) return "";
    const std::string dir = "LevelTab/Themes" + ThemeFolder(theme);
    auto level = Resources::LoadText(dir + "/Level/" + list[size_t(rel)] + "_level");
    auto shape = Resources::LoadText(dir + "/Shape/" + list[size_t(rel)] + "_shape");
    if (!level) return "";
    // The zero character marks where the level text ends, so text moved from one file to the other
    // still changes the result.
    return *level + '\0' + shape.value_or("");
}

void MakeCube::GetShapeBuffers(int rel) {
    ShapeBuffersTemps.clear();
    const auto& list = TableName::ListForTheme(SelThemes);
    // No message here: GetLevelBufferInfo calls GetLevelBuffers first with the same number, and
    // that call has already reported it.
    if (rel < 0 || rel >= int(list.size())) return;
    std::string path = "LevelTab/Themes" + ThemeFolder(SelThemes) + "/Shape/" + list[size_t(rel)] + "_shape";
    std::string problem;
    auto text = Resources::LoadText(path, &problem);
    if (!text) {
        AppendError((problem.empty() ? "\nShape text not found " : "\nShape text refused (" + problem + ") ") + path);
        return;
    }
    // The position of a pattern in this list is the number a level record names in its pattern
    // field.
    ShapeBuffersTemps = CutPatterns(CleanShapeText(*text));
}

// Reads the level's records in order and builds each one at once, scenery or shape, adding the
// tiles made to Game().board.tilesLeft. Returns header field 3, which StartLevel stores as the
// touched shape. Bit 0 of ReloadType asks PreCreateCube to restore. A faulty record is reported
// and passed over, while a truncated text ends the reading.
int MakeCube::GetLevelBufferInfo(int rel, int ReloadType) {
    for (int r = 0; r < 32; ++r) SegmentInfo[size_t(r)] = {};
    ShapeDealt.fill(0);
    ShapeBuilt.fill(0);
    GetLevelBuffers(rel);
    GetShapeBuffers(rel);
    // Fields past the last record's are never read; a huge text is not split into millions of them.
    std::vector<std::string> fields =
        SplitKeep(LevelBuffersTemps, ',', size_t(kHeaderFields) + size_t(kRecordFields) * size_t(kMaxRecords) + 1);
    if (fields.size() < size_t(kMinLevelFields)) return 0;
    int start = ParseDecimal(fields[3]);
    int r = 0;
    for (; r < kMaxRecords; ++r) {
        size_t p = kHeaderFields + kRecordFields * size_t(r);
        if (p >= fields.size()) {
            AppendError("\nRecord missing " + std::to_string(r));
            break;
        }
        const std::string& head = fields[p];
        // The first character of a record's first field tells its kind: '9' closes the list, '8'
        // is scenery, anything else is a shape.
        if (!head.empty() && head[0] == '9') break;
        // FromFields gets a full record only: the last of its kRecordFields fields must exist.
        if (p + kRecordFields - 1 >= fields.size()) {
            AppendError("\nRecord fields missing " + std::to_string(r));
            break;
        }
        // Stored before the kinds part, because CreateDecoraObject and the shape steps below are
        // handed just the record number.
        SegmentInfo[size_t(r)] = LevelRecord::FromFields(fields, p);
        if (!head.empty() && head[0] == '8') {
            if (head.size() < 2) {
                AppendError("\nDecoration kind missing " + std::to_string(r));
                continue;
            }
            // The second character is the scenery kind as a digit, so "83" asks for kind 3.
            CreateDecoraObject(int(static_cast<unsigned char>(head[1])) - 48, r);
            continue;
        }
        int s = SegmentInfo[size_t(r)].pattern;
        if (s < 0 || s >= int(ShapeBuffersTemps.size())) {
            AppendError("\nShape pattern not found " + std::to_string(r) + " " + std::to_string(s));
            continue;
        }
        // The order of these steps matters. CopyLevelBuffer0 lays the cells out and counts them,
        // SetLevel0 deals faces for that count, and CreateShapeRoot makes the item groups that
        // PreCreateCube hangs the tiles under.
        CopyLevelBufferExtParam0(rel, r, 0, s);
        int n = CopyLevelBuffer0(rel, r, 0, s);
        SetLevel0(n);
        CreateShapeRoot(r);
        int c = PreCreateCube(r, ReloadType);
        // Adds the tiles really made, so a restored shape counts just those still standing, while
        // ShapeDealt keeps the full count of the pattern.
        Game().board.tilesLeft += c;
        ShapeDealt[size_t(r)] = n;
        ShapeBuilt[size_t(r)] = c;
    }
    // The loop stops on the first record not taken, so r is the count; records passed over with a
    // message are included.
    RecordsRead = r;
    Log::Line("MjMastObjAmount " + std::to_string(RecordsRead));
    return start;
}

// Reads the item group descriptors of pattern sid, the parts between '-' signs that begin with a
// letter from 'A' to 'N'. An empty part ends the reading, and parts with another first character
// are ignored.
void MakeCube::CopyLevelBufferExtParam0(int /*rel*/, int /*reb*/, int /*rep*/, int sid) {
    if (sid < 0 || sid >= int(ShapeBuffersTemps.size())) return;
    for (const std::string& part : SplitKeep(ShapeBuffersTemps[size_t(sid)], '-')) {
        if (part.empty()) break;
        if (part[0] < 'A' || part[0] > 'N') continue;
        // 'A' gives group 1 and 'C' gives 3, matching the lower-case cell letters in
        // PreCreateCube. Group 0 has no letter and so no descriptor.
        int g = part[0] - 64;
        if (sid >= kShapeRows || g >= kItemGroups) {
            AppendError("\nItem group out of range " + std::to_string(sid) + " " + std::to_string(g));
            continue;
        }
        // The last pair of digits stands at places 15 and 16, so 17 characters are the least that
        // fill every value.
        if (part.size() < 17) {
            AppendError("\nItem descriptor too short " + std::to_string(sid) + " " + std::to_string(part.size()));
            continue;
        }
        // Three digits for each axis, from places 2, 5 and 8: "090" is read as 90.
        ItemGroupTurn[size_t(sid)][size_t(g)] = {float(str3int(part.substr(2))), float(str3int(part.substr(5))),
                                                 float(str3int(part.substr(8)))};
        // Two digits for each axis with 50 as zero, in quarters of a tile step: "54" gives (54 -
        // 50) * 0.8 * 0.25 = 0.8, one whole step, and "48" gives -0.4.
        ItemGroupOffset[size_t(sid)][size_t(g)] = {float(str2int(part.substr(11)) - 50) * MasterStepX * 0.25f,
                                                   float(str2int(part.substr(13)) - 50) * MasterStepY * 0.25f,
                                                   float(str2int(part.substr(15)) - 50) * MasterStepZ * 0.25f};
    }
}

// Lays pattern sid out in two steps: its cells go into the staging box at their own coordinates,
// then move centred into OneSegmentLoc, where PreCreateCube reads them. Also writes the measured
// size into record reb. Returns the tile characters copied, the number SetLevel0 deals for.
int MakeCube::CopyLevelBuffer0(int /*rel*/, int reb, int /*rep*/, int sid) {
    const int r = reb;
    for (int x = segmentLo_[0]; x < segmentHi_[0]; ++x)
        for (int y = segmentLo_[1]; y < segmentHi_[1]; ++y)
            for (int z = segmentLo_[2]; z < segmentHi_[2]; ++z) OneSegmentLocAt(x, y, z) = 0;
    // Emptied before the pattern number is checked, so a bad number leaves PreCreateCube no cells
    // to visit.
    segmentLo_ = segmentHi_ = {};
    if (sid < 0 || sid >= int(ShapeBuffersTemps.size())) return 0;
    // The pattern read into the staging box, shared by every board: all 0 between shapes.
    static thread_local std::vector<int> staging(size_t(kStage) * kStage * kStage, 0);
    auto stage = [&](int x, int y, int z) -> int& {
        return staging[(size_t(x) * kStage + size_t(y)) * kStage + size_t(z)];
    };
    PatternLayout layout = LayOutPattern(ShapeBuffersTemps[size_t(sid)]);
    const int W = layout.width, B = layout.layerBreaks, R = layout.depth;
    int skipped = 0;
    // The staged cells inside the segment box that is copied below: outside them the box holds only zeros.
    int lo[3] = {DefMaxX, DefMaxY, DefMaxZ}, hi[3] = {0, 0, 0};
    auto inStage = [](const PatternCell& c) { return c.x >= 0 && c.x < kStage && c.layer < kStage && c.row < kStage; };
    for (const PatternCell& c : layout.cells) {
        // A row longer than the first one, or too many rows or layers, has no cell in the staging box.
        if (!inStage(c)) {
            ++skipped;
            continue;
        }
        stage(c.x, c.layer, c.row) = c.tile;
        if (c.x < DefMaxX && c.layer < DefMaxY && c.row < DefMaxZ) {
            const int at[3] = {c.x, c.layer, c.row};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], at[a]);
                hi[a] = std::max(hi[a], at[a] + 1);
            }
        }
    }

    LevelRecord& record = SegmentInfo[size_t(r)];
    record.width = W;
    record.depth = R;
    record.layerBreaks = B;
    if (W > DefMaxX) AppendError("\nShape X too large " + std::to_string(r) + " " + std::to_string(W));
    if (R > DefMaxZ) AppendError("\nShape Y too large " + std::to_string(r) + " " + std::to_string(R));
    if (B > DefMaxY) AppendError("\nShape Z too large " + std::to_string(r) + " " + std::to_string(B));

    // Centres the pattern, with an odd spare cell going in front: 5 spare columns give (5 + 1) / 2
    // = 3 before and 2 behind. A pattern larger than the box can give a negative offset, hence the
    // range check in the loop.
    int offX = (DefMaxX - W + 1) / 2;
    int offZ = (DefMaxZ - R + 1) / 2;
    int count = 0;
    for (int i = lo[2]; i < hi[2]; ++i)
        for (int j = lo[1]; j < hi[1]; ++j)
            for (int k = lo[0]; k < hi[0]; ++k) {
                int code = stage(k, j, i);
                int bx = offX + k, bz = offZ + i;
                if (bx < 0 || bx >= kStage || bz < 0 || bz >= kStage) {
                    // Only tiles count as skipped; an empty cell that falls outside loses nothing.
                    if (IsTileChar(code)) ++skipped;
                    continue;
                }
                OneSegmentLocAt(bx, j, bz) = code;
                const int at[3] = {bx, j, bz};
                for (int a = 0; a < 3; ++a) {
                    // An upper bound of 0 means nothing is written yet, since any written cell
                    // raises it to at least 1. The first cell therefore sets the lower bound
                    // whatever its value.
                    if (segmentHi_[a] == 0 || at[a] < segmentLo_[a]) segmentLo_[a] = at[a];
                    segmentHi_[a] = std::max(segmentHi_[a], at[a] + 1);
                }
                if (IsTileChar(code)) ++count;
            }
    // Undoes just the cells staged above. Values left behind would turn up in the next shape laid
    // out on this thread, on this board or another.
    for (const PatternCell& c : layout.cells)
        if (inStage(c)) stage(c.x, c.layer, c.row) = 0;
    if (skipped > 0) AppendError("\nShape cells skipped " + std::to_string(r) + " " + std::to_string(skipped));
    // Tiles are cleared in pairs, so an odd count cannot be played out; the level is still built.
    if (count % 2 != 0) AppendError("\nCount is Odd number  " + std::to_string(count));
    return count;
}

// Fills the front of TabDefBuf with faces in even numbers, so each dealt face has a partner, then
// shuffles them over the tiles. The more tiles there are, the more often a face repeats.
void MakeCube::SetLevel0(int amount) {
    const int n = amount;
    int work[34];
    // Copies the 34 faces without the closing 0, which must not be dealt: as a saved character it
    // would read as no tile.
    for (int i = 0; i < 34; ++i) work[i] = TabDefInit[i];
    // Mixing the faces first decides which ones a small shape gets, as the deal takes them from
    // the front.
    for (int t = 0; t < 300; ++t) {
        int a = Random::Range(0, 34);
        int b = Random::Range(0, 34);
        std::swap(work[a], work[b]);
    }
    if (n > kMaxDealt) return;
    size_t d = 0;
    auto put = [&](int face, int times) {
        for (int t = 0; t < times && d < TabDefBuf.size(); ++t) TabDefBuf[d++] = face;
    };
    // Up to 60 tiles, every face used comes twice: 10 tiles take 5 faces.
    if (n >= 2 && n <= 60) {
        for (int f = 0; f < n / 2; ++f) put(work[f], 2);
    } else if (n >= 61 && n <= 136) {
        // Four of each, and one more pair when the count does not divide: 70 tiles take 17 faces
        // four times, 68 in all, and face 18 in the mixed order twice.
        for (int f = 0; f < n / 4; ++f) put(work[f], 4);
        if (n % 4 != 0) put(work[n / 4], 2);
    } else if (n >= 137 && n <= 204) {
        // All 34 faces four times make 136, the rest is added in pairs: 150 tiles need (150 - 135)
        // / 2 = 7 more pairs.
        for (int f = 0; f < 34; ++f) put(work[f], 4);
        for (int f = 0; f < (n - 135) / 2; ++f) put(work[f], 2);
    } else if (n >= 205) {
        // All 34 faces six times make 204, the rest again in pairs: 210 tiles need (210 - 203) / 2
        // = 3 more.
        for (int f = 0; f < 34; ++f) put(work[f], 6);
        for (int f = 0; f < (n - 203) / 2; ++f) put(work[f], 2);
    }
    // Swaps stay within the n dealt entries, so they move faces to other tiles without changing
    // how many there are of each.
    for (int t = 0; t < 500; ++t) {
        int a = Random::Range(0, n);
        int b = Random::Range(0, n);
        std::swap(TabDefBuf[size_t(a)], TabDefBuf[size_t(b)]);
    }
}

void MakeCube::CreateShapeRoot(int rei) {
    Vec3 p{MasterStepX * (float(SegmentInfo[size_t(rei)].x) - DefMaxX * 0.5f),
           MasterStepY * float(SegmentInfo[size_t(rei)].y) + MasterStepY * 0.5f,
           MasterStepZ * (float(SegmentInfo[size_t(rei)].z) - DefMaxZ * 0.5f)};
    // Without its template a shape still gets a bare root, so the rest of the board keeps working.
    auto cloneOrBare = [&](const char* path, const std::string& name) {
        GameObject* g = nullptr;
        if (const GameObject* t = Resources::LoadPrefab(path)) g = Instantiate(t, p, Quat{});
        if (!g) {
            g = GameObject::Create(name);
            g->transform().SetLocalPosition(p);
        }
        g->name = name;
        return g;
    };
    PathRoot[size_t(rei)] = cloneOrBare("Playing/PathMastObj", "PathMastObj:" + std::to_string(rei));
    GameObject* mast = cloneOrBare("Playing/MjMastObj", "MjMast:" + std::to_string(rei));
    ShapeRoot[size_t(rei)] = mast;
    for (int g = 0; g < kItemGroups; ++g) {
        GameObject* item =
            GameObject::Create("Item:" + std::to_string(rei) + ":" + std::to_string(g), &mast->transform());
        // Each group starts at the shape root's origin, so a tile's local position means the same
        // in every group.
        item->transform().SetLocalPosition(Vec3{});
        ItemGroup[size_t(rei)][size_t(g)] = item;
    }
}

// Makes the tiles of record rei from the cells left by CopyLevelBuffer0 and returns how many were
// made. A new game takes faces from TabDefBuf and notes them in existence; a restore reads them
// back from there. Tile indices run on from shape to shape through childCubeObjCount.
int MakeCube::PreCreateCube(int rei, int ReLoadType) {
    int d = 0, c = 0, cells = 0;
    int badGroup = 0, outside = 0, overDeal = 0, overIndex = 0;
    const bool restore = (ReLoadType & 1) != 0;
    const GameObject* tpl = Resources::LoadPrefab(SelStyle == 1 ? "FruitCube/FruitCube_xx" : "MjCube/MjCubeBox_xx");
    // Every tile of the shape clones the same path template; it is looked up once here.
    pathTemplate_ = Resources::LoadPrefab("Paths/PathStart");
    // Only the cells the shape wrote can hold a tile; the order is the whole box's.
    const int endX = std::min(segmentHi_[0], DefMaxX), endY = std::min(segmentHi_[1], DefMaxY),
              endZ = std::min(segmentHi_[2], DefMaxZ);
    // The order row, layer, column decides which tile gets which index. Saved games refer to tiles
    // by index, so another order would put their faces on the wrong cells.
    for (int i = segmentLo_[2]; i < endZ; ++i)
        for (int j = segmentLo_[1]; j < endY; ++j)
            for (int k = segmentLo_[0]; k < endX; ++k) {
                int ch = OneSegmentLocAt(k, j, i);
                int g;
                if (ch == '#')
                    g = 0;
                else if (ch >= 'a' && ch <= 'n')
                    g = ch - 96;
                else
                    continue;
                if (g >= kItemGroups) {
                    ++badGroup;
                    continue;
                }
                // Positions come from the level text and may be any int: added up in 64 bits, checked, then narrowed.
                const int64_t x64 = int64_t(SegmentInfo[size_t(rei)].x) + k - 50;
                // The height is added without the shift of 50 that the other two axes get.
                const int64_t y64 = int64_t(SegmentInfo[size_t(rei)].y) + j;
                const int64_t z64 = int64_t(SegmentInfo[size_t(rei)].z) + i - 50;
                if (x64 < 0 || x64 >= DefMaxAX || y64 < 0 || y64 >= DefMaxAY || z64 < 0 || z64 >= DefMaxAZ) {
                    ++outside;
                    continue;
                }
                const int x = int(x64), y = int(y64), z = int(z64);
                // Counted the same way in both modes, so a restore hands out the same tile indices.
                if (cells >= kMaxDealt) {
                    ++overDeal;
                    continue;
                }
                ++cells;
                if (childCubeObjCount >= DefChildCubeObjectsObjMax) {
                    ++overIndex;
                    continue;
                }
                // A doubled cell is reported but still built; the grid then holds the later tile.
                if (grid.Index(x, y, z) >= 0) AppendError("Overlay " + std::to_string(rei));
                int face;
                if (restore) {
                    char m = Game().board.existence[childCubeObjCount];
                    if (m == '0') {
                        grid.SetIndex(x, y, z, -1);
                        grid.SetFace(x, y, z, -1);
                        // A removed tile still uses up its index, or all later tiles would read
                        // their neighbour's saved face.
                        ++childCubeObjCount;
                        continue;
                    }
                    // Reverses RemarkCubeExist: 'A' is 65 and gives face 17. The unsigned step
                    // keeps a damaged character above 127 from turning negative.
                    face = int(static_cast<unsigned char>(m)) - 48;
                } else {
                    face = TabDefBuf[size_t(d)];
                    RemarkCubeExist(childCubeObjCount, face);
                    ++d;
                }
                quatAng = Quat::Euler(270, 0, 0);
                GameObject* tile = tpl ? Instantiate(tpl, Vec3{}, quatAng) : nullptr;
                if (!tile) {
                    tile = GameObject::Create("tile");
                    tile->transform().SetLocalRotation(quatAng);
                }
                quatAng = Quat{};
                childCubeObjects[size_t(childCubeObjCount)] = tile;
                tile->name = TileName{rei, childCubeObjCount, face, x, y, z}.Format();
                tile->transform().SetParent(&ItemGroup[size_t(rei)][size_t(g)]->transform(), true);
                // Set after the parent, so that it is measured from the item group. It uses the
                // pattern cell k, j, i and not the grid cell x, y, z, because the shape root
                // already carries the record's position.
                tile->transform().SetLocalPosition({MasterStepX * (float(k) - DefMaxX * 0.5f), MasterStepY * float(j),
                                                    MasterStepZ * (float(i) - DefMaxZ * 0.5f)});
                grid.SetIndex(x, y, z, childCubeObjCount);
                grid.SetFace(x, y, z, face);
                // Gets both the tile's index on the board and c, its running number among the
                // tiles made for this shape.
                InitPathObject(tile, rei, childCubeObjCount, c);
                ++childCubeObjCount;
                ++c;
            }
    pathTemplate_ = nullptr;
    std::string r = std::to_string(rei);
    // Each kind of skipped cell gives one message with its count, so a bad level does not flood
    // the error text.
    if (badGroup) AppendError("\nItem group beyond 11 skipped " + r + " " + std::to_string(badGroup));
    if (outside) AppendError("\nTile outside grid skipped " + r + " " + std::to_string(outside));
    if (overDeal) AppendError("\nShape tiles beyond 272 skipped " + r + " " + std::to_string(overDeal));
    if (overIndex) AppendError("\nTile index beyond 2569 skipped " + r + " " + std::to_string(overIndex));
    return c;
}

}  // namespace tessera
