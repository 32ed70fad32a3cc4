/*
 * Holds a library of small voxel models for the level generator, written as code rather than
 * stored as data. An entry pairs a name and theme flags with a builder, a function that takes a
 * variant number s, draws into its own local Voxels through the helpers below and returns a
 * MotifShape. Cells carry a character: '#' is the ordinary one, while letters such as 'a' mark
 * groups that the shape's items list can refer to. BuildLibrary collects the entries without
 * drawing anything, and MotifLibrary runs it once and hands out the shared result. MakeEven is a
 * separate step, which no builder calls, that removes one cell when a model's cell count is odd.
 */
#include "Motifs.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {
namespace {

using Rows = std::vector<std::string>;

// Both ends of a range are included, so x0 == x1 gives one cell of thickness, and a range whose
// end lies before its start draws nothing; the house roof relies on that. Coordinates go to Set as
// given, without clipping here.
void Box(Voxels& v, int x0, int x1, int y0, int y1, int z0, int z1, char c = '#') {
    for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) v.Set(x, y, z, c);
}

// Hollow rectangle outline in one layer.
void Outline(Voxels& v, int x0, int x1, int y, int z0, int z1, char c = '#') {
    // Both loops visit the four corners. They write the same character, so the order of the loops
    // does not matter.
    for (int x = x0; x <= x1; ++x) {
        v.Set(x, y, z0, c);
        v.Set(x, y, z1, c);
    }
    for (int z = z0; z <= z1; ++z) {
        v.Set(x0, y, z, c);
        v.Set(x1, y, z, c);
    }
}

// Disc in one layer; centre and radius in half cells so even and odd sizes both centre.
void Disc(Voxels& v, int cx2, int cz2, int r2, int y, char c = '#') {
    // Cell x has its centre at 2x + 1 half cells, so centre 12 lies between cells 5 and 6, and
    // centre 11 lies on cell 5. With centre 12 in both directions the nearest cells have squared
    // distance 1 + 1 = 2, so radius 2 is the smallest that draws anything; it gives a 2 x 2
    // square. Scanning the whole layer also cuts off a disc that reaches past the sides.
    for (int z = 0; z < Voxels::Z; ++z)
        for (int x = 0; x < Voxels::X; ++x) {
            const int dx = 2 * x + 1 - cx2, dz = 2 * z + 1 - cz2;
            if (dx * dx + dz * dz <= r2 * r2) v.Set(x, y, z, c);
        }
}

// The outer radius is included and the inner one is not, so a Disc with radius rIn2 at the same
// centre would fill the hole exactly, without overlap. The radii are squared, so a negative inner
// radius acts like its positive value; the largest shell variant does this with -1.
void Annulus(Voxels& v, int cx2, int cz2, int rOut2, int rIn2, int y, char c = '#') {
    for (int z = 0; z < Voxels::Z; ++z)
        for (int x = 0; x < Voxels::X; ++x) {
            const int dx = 2 * x + 1 - cx2, dz = 2 * z + 1 - cz2;
            const int d = dx * dx + dz * dz;
            if (d <= rOut2 * rOut2 && d > rIn2 * rIn2) v.Set(x, y, z, c);
        }
}

// Diamond (|dx| + |dz| <= r) around a cell centre.
void Diamond(Voxels& v, int cx, int cz, int r, int y, char c = '#') {
    // The loops cover the bounding square and the test trims it. Radius 0 leaves the single centre
    // cell, and a negative radius draws nothing.
    for (int z = cz - r; z <= cz + r; ++z)
        for (int x = cx - r; x <= cx + r; ++x)
            if (std::abs(x - cx) + std::abs(z - cz) <= r) v.Set(x, y, z, c);
}

// A picture standing up in the x-y plane: rows from the top, extruded over z0 .. z0+depth-1.
void Glyph(Voxels& v, const Rows& rows, int x0, int y0, int z0, int depth, int scale = 1) {
    // Row 0 is the top of the picture, so it gets the highest y: with 7 rows at scale 2, row 0
    // fills layers y0 + 12 and y0 + 13, and row 6 fills y0 and y0 + 1. Row lengths are read one by
    // one, so rows may differ in width.
    const int h = static_cast<int>(rows.size());
    for (int r = 0; r < h; ++r)
        for (int col = 0; col < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++col) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(col)];
            // Blank characters are skipped instead of written, so a glyph drawn over existing
            // cells leaves them showing through. Other characters are stored in the cells as they
            // are.
            if (c == '.' || c == ' ') continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    for (int z = z0; z < z0 + depth; ++z)
                        v.Set(x0 + col * scale + sx, y0 + (h - 1 - r) * scale + sy, z, c);
        }
}

// For shapes that need no items list; the cells go in and the list stays empty.
MotifShape Plain(Voxels v) {
    return MotifShape{v, {}};
}

// Centre offset that puts a run of n cells in the middle of the 12-cell box.
int Mid(int n) {
    // An odd n leaves the spare cell on the high side: Mid(5) is 3, so the run covers cells 3 to
    // 7, with three free cells below it and four above.
    return (12 - n) / 2;
}

// --- letters ---------------------------------------------------------------
const Rows kLetterA = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const Rows kLetterH = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const Rows kLetterT = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
const Rows kLetterE = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
const Rows kLetterO = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
const Rows kLetterX = {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
const Rows kLetterS = {".####", "#....", "#....", ".###.", "....#", "....#", "####."};

// The four variants combine two scales with two depths: s = 0 and 1 are 5 wide with depth 2 and 3,
// and s = 2 and 3 are 10 wide with depth 2 and 3. The lambda captures rows by value, so the
// builder keeps its own copy of the picture for as long as it lives.
Motif Letter(const std::string& name, const Rows& rows) {
    return Motif{name, kCommon, 4, [rows](int s) {
                     Voxels v;
                     const int scale = s >= 2 ? 2 : 1;
                     const int depth = s % 2 == 0 ? 2 : 3;
                     // The factor 5 is the column count of the letter pictures above; a letter of
                     // another width would end up off centre.
                     const int w = 5 * scale;
                     Glyph(v, rows, Mid(w), 0, Mid(depth), depth, scale);
                     return Plain(v);
                 }};
}

// An entry lists the name, the theme flags joined with |, the number of variants and the builder.
// Builders expect s from 0 to that number minus 1 and do not check it, so raising a count means
// checking the tables and sizes that s drives.
std::vector<Motif> BuildLibrary() {
    std::vector<Motif> m;

    // --- common ------------------------------------------------------------
    m.push_back({"block", kCommon | kStone, 6, [](int s) {
                     // One row for each variant, as width, height, depth. The row count must keep
                     // up with the 6 in the entry, because dims[s] is read without a bounds check.
                     static const int dims[6][3] = {{4, 2, 2}, {3, 2, 3}, {4, 3, 4}, {5, 3, 5}, {6, 4, 6}, {7, 4, 7}};
                     const int w = dims[s][0], h = dims[s][1], d = dims[s][2];
                     Voxels v;
                     Box(v, Mid(w), Mid(w) + w - 1, 0, h - 1, Mid(d), Mid(d) + d - 1);
                     return Plain(v);
                 }});
    m.push_back({"pyramid", kCommon | kStone, 7, [](int s) {
                     const int base = 4 + s;  // 4 .. 10
                     Voxels v;
                     // Each layer loses one cell on every side. Base 5 gives widths 5, 3, 1
                     // starting at cells 3, 4, 5; an even base ends in a 2 x 2 top instead of a
                     // single cell.
                     for (int y = 0, b = base; b > 0; ++y, b -= 2) {
                         const int o = (12 - base) / 2 + y;
                         Box(v, o, o + b - 1, y, y, o, o + b - 1);
                     }
                     return Plain(v);
                 }});
    m.push_back({"cross", kCommon, 5, [](int s) {
                     const int arm = 2 + s, h = 2 + s / 2;
                     // The arms are two cells thick, on cells 5 and 6, so the cross sits evenly in
                     // an even-sized box. The two flat bars share that centre block, and the
                     // upright starts at layer h, directly on top of it.
                     const int c = 5;
                     Voxels v;
                     Box(v, c - arm, c + 1 + arm, 0, h - 1, c, c + 1);
                     Box(v, c, c + 1, 0, h - 1, c - arm, c + 1 + arm);
                     Box(v, c, c + 1, h, h + arm, c, c + 1);
                     return Plain(v);
                 }});
    m.push_back({"diamond", kCommon | kBlossom, 4, [](int s) {
                     const int r = 2 + s;
                     Voxels v;
                     // The radius climbs from 0 to r and falls back to 0, which makes an
                     // octahedron of 2r + 1 layers. For s = 0 the radii are 0, 1, 2, 1, 0.
                     for (int y = 0; y <= 2 * r; ++y) Diamond(v, 5, 5, r - std::abs(y - r), y);
                     return Plain(v);
                 }});
    m.push_back({"cone", kCommon, 5, [](int s) {
                     // r2 is always h + 1, which keeps the top layer at radius 2, the smallest
                     // that Disc draws around this centre. For s = 0 the four layers have radii 5,
                     // 4, 3, 2.
                     const int r2 = 5 + 2 * s, h = 4 + s * 2;
                     Voxels v;
                     for (int y = 0; y < h; ++y) Disc(v, 12, 12, std::max(1, r2 - (r2 * y) / h), y);
                     return Plain(v);
                 }});
    m.push_back({"lattice", kCommon, 5, [](int s) {
                     const int w = 5 + s, h = 2 + s;
                     Voxels v;
                     // A cell is filled when its three local coordinates add up to an even number.
                     // Stepping across a face changes the sum by one, so filled cells touch along
                     // edges and corners but never share a face.
                     for (int y = 0; y < h; ++y)
                         for (int z = 0; z < w; ++z)
                             for (int x = 0; x < w; ++x)
                                 if ((x + z + y) % 2 == 0) v.Set(Mid(w) + x, y, Mid(w) + z);
                     return Plain(v);
                 }});
    m.push_back({"frame", kCommon | kStone, 4, [](int s) {
                     const int w = 5 + s, h = 4 + s;
                     const int o = Mid(w), e = o + w - 1;
                     Voxels v;
                     Outline(v, o, e, 0, o, e);
                     Outline(v, o, e, h - 1, o, e);
                     // The corner posts run only between the two outlines, which already contain
                     // the corner cells of the bottom and top layers.
                     for (int y = 1; y < h - 1; ++y) {
                         v.Set(o, y, o);
                         v.Set(e, y, o);
                         v.Set(o, y, e);
                         v.Set(e, y, e);
                     }
                     return Plain(v);
                 }});
    m.push_back({"spiral", kCommon | kStone, 4, [](int s) {
                     const int h = 8 + 2 * s;
                     Voxels v;
                     Box(v, 5, 6, 0, h - 1, 5, 6);
                     // Twelve steps around the 2 x 2 core, in walking order, as x and z. Entry k +
                     // 6 is the point opposite entry k, for example {4, 4} and {7, 7}, so a change
                     // to one entry needs the same change to its partner.
                     static const int ring[12][2] = {{4, 4}, {5, 3}, {6, 3}, {7, 4}, {8, 5}, {8, 6},
                                                     {7, 7}, {6, 8}, {5, 8}, {4, 7}, {3, 6}, {3, 5}};
                     for (int y = 0; y < h; ++y) {
                         // A layer holds steps k and k + 1, and the next layer starts at k + 1, so
                         // consecutive layers share a column and the stair stays joined. From s =
                         // 2 on, a second strand runs on the opposite side.
                         const int k = y % 12;
                         v.Set(ring[k][0], y, ring[k][1]);
                         v.Set(ring[(k + 1) % 12][0], y, ring[(k + 1) % 12][1]);
                         if (s >= 2) v.Set(ring[(k + 6) % 12][0], y, ring[(k + 6) % 12][1]);
                     }
                     return Plain(v);
                 }});
    m.push_back(Letter("letter A", kLetterA));
    m.push_back(Letter("letter H", kLetterH));
    m.push_back(Letter("letter T", kLetterT));
    m.push_back(Letter("letter E", kLetterE));
    m.push_back(Letter("letter O", kLetterO));
    m.push_back(Letter("letter X", kLetterX));
    m.push_back(Letter("letter S", kLetterS));

    // --- garden and pagodas --------------------------------------------------
    m.push_back({"pagoda", kGarden, 4, [](int s) {
                     const int tiers = 2 + s;
                     Voxels v;
                     MotifShape out;
                     int y = 0;
                     for (int t = 0; t < tiers && y < 15; ++t) {
                         // Integer division spreads the widths 5, 3 and 1 over the tiers: two
                         // tiers give 5, 1, three give 5, 3, 1, four give 5, 5, 3, 1, and five
                         // give 5, 5, 3, 3, 1. The inner max guards the divisor.
                         const int body = std::max(1, 5 - 2 * (t * 2 / std::max(1, tiers - 1)));
                         // The widths are odd, so using 11 instead of 12 centres body and roof on
                         // cell 5, the same column the finial uses.
                         const int bo = (11 - body) / 2;
                         Box(v, bo, bo + body - 1, y, y + 1, bo, bo + body - 1);
                         y += 2;
                         const int roof = body + 4;
                         const int ro = (11 - roof) / 2;
                         // A letter per tier lets every roof have its own entry in the items list,
                         // with the third value switching between 45 and 0 from one tier to the
                         // next.
                         const char g = static_cast<char>('a' + t);
                         Outline(v, ro, ro + roof - 1, y, ro, ro + roof - 1, g);
                         Box(v, ro + 1, ro + roof - 2, y, y, ro + 1, ro + roof - 2, g);
                         out.items.push_back({g, 0, t % 2 == 0 ? 45 : 0, 0, 50, 50, 50});
                         ++y;
                     }
                     // After the loop y is the first layer above the last roof, so the finial
                     // stands directly on it.
                     Box(v, 5, 5, y, y + 1, 5, 5);
                     out.cells = v;
                     return out;
                 }});
    m.push_back({"torii", kGarden, 3, [](int s) {
                     const int h = 6 + 2 * s, w = 9 + (s > 0 ? 2 : 0), d = 2;
                     const int o = Mid(w);
                     Voxels v;
                     // The posts are set in by one cell from both ends of the width. For s = 0 the
                     // width covers cells 1 to 9 and the posts stand on 2 to 3 and 7 to 8, so the
                     // top beam sticks out one cell on each side while the lower beam ends flush
                     // with the posts.
                     Box(v, o + 1, o + 2, 0, h - 1, 5, 5 + d - 1);
                     Box(v, o + w - 3, o + w - 2, 0, h - 1, 5, 5 + d - 1);
                     Box(v, o + 1, o + w - 2, h - 3, h - 3, 5, 5 + d - 1);
                     MotifShape out;
                     Box(v, o, o + w - 1, h, h, 5, 5 + d - 1, 'a');
                     out.items.push_back({'a', 0, 0, 0, 50, 50, 50});
                     out.cells = v;
                     return out;
                 }});
    m.push_back({"lantern", kGarden, 3, [](int s) {
                     // The width goes 5, 5, 7 and stays odd, which gives a true middle column; c
                     // comes out as 5 in all three variants.
                     const int w = 5 + 2 * (s / 2);
                     const int o = Mid(w);
                     const int c = o + w / 2;
                     Voxels v;
                     MotifShape out;
                     Box(v, o, o + w - 1, 0, 0, o, o + w - 1);
                     const int post = 2 + s;
                     Box(v, c - 1, c + 1, 1, post, c - 1, c + 1);
                     const int fy = post + 1;
                     Box(v, o, o + w - 1, fy, fy + 1, o, o + w - 1);
                     // The box was filled solid, so clearing the middle cell of each side makes a
                     // niche one cell deep and leaves the core in place. This must come after the
                     // Box, which would fill the niches again.
                     for (int y = fy; y <= fy + 1; ++y) {
                         v.Clear(c, y, o);
                         v.Clear(c, y, o + w - 1);
                         v.Clear(o, y, c);
                         v.Clear(o + w - 1, y, c);
                     }
                     Box(v, o - 1, o + w, fy + 2, fy + 2, o - 1, o + w, 'a');
                     out.items.push_back({'a', 0, 45, 0, 50, 50, 50});
                     Box(v, c, c, fy + 3, fy + 3, c, c);
                     out.cells = v;
                     return out;
                 }});
    m.push_back({"house", kGarden, 4, [](int s) {
                     const int w = 5 + s, d = 4 + s, h = 2 + s / 2;
                     const int ox = Mid(w), oz = Mid(d);
                     Voxels v;
                     for (int y = 0; y < h; ++y) Outline(v, ox, ox + w - 1, y, oz, oz + d - 1);
                     // The doorway is one cell in the front wall, on the lowest layer.
                     v.Clear(ox + w / 2, 0, oz);
                     // The roof loses one row at the front and one at the back per layer until it
                     // closes. Depth 5 gives rows of 5, 3 and 1; depth 4 gives 4 and 2, and its
                     // last pass has an end before its start, so Box draws nothing. Only the
                     // lowest layer reaches one cell past the side walls, as eaves.
                     for (int k = 0; 2 * k < d + 1; ++k)
                         Box(v, ox - (k == 0 ? 1 : 0), ox + w - (k == 0 ? 0 : 1), h + k, h + k, oz + k, oz + d - 1 - k,
                             'a');
                     return Plain(v);
                 }});
    m.push_back({"bonsai", kGarden | kBlossom, 3, [](int s) {
                     Voxels v;
                     Box(v, 3, 8, 0, 0, 4, 7);
                     Box(v, 5, 6, 1, 3 + s, 5, 6);
                     // A side branch level with the top of the trunk; the 'a' foliage disc lies on
                     // the layer right above it.
                     Box(v, 3, 4, 3 + s, 3 + s, 5, 6);
                     Disc(v, 7, 12, 5 + s, 4 + s, 'a');
                     Disc(v, 15, 10, 5 + s, 6 + s, 'b');
                     Disc(v, 11, 12, 4 + s, 8 + s, 'c');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}, {'b', 0, 20, 0, 50, 50, 50}}};
                 }});
    m.push_back({"pine", kGarden, 4, [](int s) {
                     const int tiers = 2 + s / 2, base = 7 + 2 * (s % 2);
                     Voxels v;
                     Box(v, 5, 6, 0, 1, 5, 6);
                     int y = 2;
                     for (int t = 0; t < tiers && y < 15; ++t) {
                         // Each tier starts two half cells narrower than the one before and
                         // shrinks by 3 per layer. With base 7 the radii are 7, 4, 2 and then 5,
                         // 2, 2; the jump back from 2 to 5 makes the overhanging skirts. The lower
                         // limit of 2 is the smallest radius that draws cells around this centre.
                         const int r0 = base - 2 * t;
                         for (int k = 0; k < 3 && y < 15; ++k, ++y) Disc(v, 12, 12, std::max(2, r0 - 3 * k), y);
                     }
                     v.Set(5, y, 5);
                     v.Set(6, y, 6);
                     return Plain(v);
                 }});
    m.push_back({"bell", kGarden, 3, [](int s) {
                     // Radii from the rim up, in half cells. The height h is 7 to 9, so y * 10 / h
                     // stays inside the table and skips some entries: h = 7 reads entries 0, 1, 2,
                     // 4, 5, 7 and 8. The two lowest layers are rings, which leaves the mouth of
                     // the bell open.
                     static const int prof[10] = {11, 11, 9, 8, 7, 7, 7, 6, 5, 3};
                     Voxels v;
                     const int h = 7 + s;
                     for (int y = 0; y < h; ++y) {
                         const int r = prof[y * 10 / h];
                         if (y < 2)
                             Annulus(v, 12, 12, r, r - 4, y);
                         else
                             Disc(v, 12, 12, r, y);
                     }
                     Box(v, 5, 6, h, h, 5, 6);
                     return Plain(v);
                 }});
    m.push_back({"stupa", kGarden | kStone, 3, [](int s) {
                     const int r = 4 + s;
                     Voxels v;
                     Box(v, 6 - r, 5 + r, 0, 0, 6 - r, 5 + r);
                     for (int y = 0; y <= r; ++y) {
                         // Works in half cells, so the dome's radius of r cells becomes 2r. For r
                         // = 4 and y = 2, q is 64 - 16 = 48.
                         const int rr = static_cast<int>(2 * r * 1.0);
                         const int q = rr * rr - (2 * y) * (2 * y);
                         // Counts up to the whole-number square root of q, which avoids rounding
                         // trouble from floating point. For q = 48 the loop stops at 6, since 7 *
                         // 7 = 49 is too large.
                         int rad = 0;
                         while ((rad + 1) * (rad + 1) <= q) ++rad;
                         Disc(v, 12, 12, rad, y + 1);
                     }
                     Box(v, 5, 6, r + 2, r + 4, 5, 6);
                     return Plain(v);
                 }});
    m.push_back({"windmill", kGarden | kWater, 3, [](int s) {
                     const int h = 6 + s;
                     Voxels v;
                     for (int y = 0; y < h; ++y) {
                         // The lower half comes out as a 6 x 6 outline on cells 3 to 8 and the
                         // upper half as a 4 x 4 outline on cells 4 to 7, which the solid cap then
                         // covers.
                         const int w = y < h / 2 ? 4 : 2;
                         Outline(v, 6 - w / 2 - 1, 5 + w / 2 + 1, y, 5 - w / 2, 6 + w / 2);
                     }
                     Box(v, 4, 7, h, h, 4, 7);
                     // The hub sits on the top wall layer. The sails lie in the plane z = 3, one
                     // cell in front of the upper wall at z = 4, and run diagonally outward from
                     // the two hub cells.
                     const int cy = h - 1, len = 3 + s / 2;
                     for (int k = 1; k <= len; ++k) {
                         v.Set(5 - k, cy + k, 3, 'a');
                         v.Set(6 + k, cy + k, 3, 'a');
                         v.Set(5 - k, cy - k, 3, 'a');
                         v.Set(6 + k, cy - k, 3, 'a');
                     }
                     v.Set(5, cy, 3, 'a');
                     v.Set(6, cy, 3, 'a');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 48}}};
                 }});
    m.push_back({"cat", kGarden | kBlossom, 3, [](int s) {
                     Voxels v;
                     const int d = 3 + s / 2;
                     const Rows side = {"#...#.", "#####.", "#####.", ".###..", "####..",
                                        "#####.", "######", "######", "######"};
                     Glyph(v, side, 3, 0, Mid(d), d);
                     // The picture covers x 3 to 8, so the tail at x = 9 touches the back of the
                     // body. It is one cell thick, at the middle of the depth.
                     Box(v, 9, 9, 0, 4 + s, Mid(d) + d / 2, Mid(d) + d / 2, 'a');
                     return MotifShape{v, {{'a', 0, 0, 0, 52, 50, 50}}};
                 }});

    // --- rock and stone ------------------------------------------------------
    m.push_back({"tower", kStone, 4, [](int s) {
                     const int w = 4 + (s + 1) / 2, h = 6 + 2 * s;
                     const int o = Mid(w), e = o + w - 1;
                     Voxels v;
                     for (int y = 0; y < h; ++y) Outline(v, o, e, y, o, e);
                     // Windows go into the front wall only, every third layer from layer 2;
                     // stopping before h - 1 keeps the top ring of the wall whole.
                     for (int y = 2; y < h - 1; y += 3) v.Clear(o + w / 2, y, o);
                     for (int x = o; x <= e; x += 2) {
                         v.Set(x, h, o);
                         v.Set(x, h, e);
                     }
                     return Plain(v);
                 }});
    m.push_back({"wall with windows", kStone, 4, [](int s) {
                     const int w = 8 + s, h = 4 + s;
                     const int o = Mid(w);
                     Voxels v;
                     // Odd layers get the letter 'a' and even layers '#', so the wall is made of
                     // alternating courses and the items entry concerns only every second one.
                     for (int y = 0; y < h; ++y) Box(v, o, o + w - 1, y, y, 5, 6, y % 2 ? 'a' : '#');
                     // Slots start two cells in and repeat every three, so for s = 0 they are at x
                     // = 4 and 7. They leave the bottom and top layers closed, and both z cells
                     // are cleared because the wall is two thick.
                     for (int x = o + 2; x < o + w - 2; x += 3)
                         for (int y = 1; y < h - 1; ++y) {
                             v.Clear(x, y, 5);
                             v.Clear(x, y, 6);
                         }
                     for (int x = o; x < o + w; x += 2) v.Set(x, h, 5);
                     return MotifShape{v, {{'a', 0, 0, 0, 52, 50, 50}}};
                 }});
    m.push_back({"arch", kStone | kWater, 4, [](int s) {
                     const int w = 7 + s, d = 2 + s / 2, h = 5 + s;
                     const int o = Mid(w);
                     Voxels v;
                     Box(v, o, o + 1, 0, h - 1, 5, 5 + d - 1);
                     Box(v, o + w - 2, o + w - 1, 0, h - 1, 5, 5 + d - 1);
                     Box(v, o, o + w - 1, h, h + 1, 5, 5 + d - 1);
                     // Only the two outermost columns of the opening match, so one cell on each
                     // side steps in below the lintel. With w = 7 the opening covers cells 4 to 6
                     // and narrows to cell 5 at layer h - 1.
                     for (int x = o + 2; x < o + w - 2; ++x)
                         if (x == o + 2 || x == o + w - 3) Box(v, x, x, h - 1, h - 1, 5, 5 + d - 1);
                     return Plain(v);
                 }});
    m.push_back({"stairs", kStone | kCommon, 4, [](int s) {
                     const int steps = 4 + s, w = 3 + s / 2;
                     Voxels v;
                     // Layer k starts one cell further back but ends at the same z, so every step
                     // rests on a full layer below it.
                     for (int k = 0; k < steps; ++k)
                         Box(v, Mid(w), Mid(w) + w - 1, k, k, k + Mid(steps), Mid(steps) + steps - 1);
                     return Plain(v);
                 }});
    m.push_back({"castle", kStone, 3, [](int s) {
                     // The three variants are 8, 9 and 11 wide, since s = 2 is the first for which
                     // 8 + 2s goes over 11.
                     const int w = 8 + s * 2 > 11 ? 11 : 8 + s, h = 3 + s;
                     const int o = Mid(w), e = o + w - 1;
                     Voxels v;
                     for (int y = 0; y < h; ++y) Outline(v, o, e, y, o, e);
                     v.Clear(o + w / 2, 0, o);
                     v.Clear(o + w / 2, 1, o);
                     // Low corners of the four 2 x 2 turrets. The e - 1 makes the far turrets end
                     // exactly on the outer wall line.
                     const int cx[4] = {o, e - 1, o, e - 1}, cz[4] = {o, o, e - 1, e - 1};
                     for (int k = 0; k < 4; ++k) Box(v, cx[k], cx[k] + 1, h, h + 2, cz[k], cz[k] + 1);
                     return Plain(v);
                 }});
    m.push_back({"obelisk", kStone, 3, [](int s) {
                     const int h = 9 + 2 * s;
                     Voxels v;
                     Box(v, 3, 8, 0, 0, 3, 8);
                     Box(v, 4, 7, 1, 1, 4, 7);
                     Box(v, 5, 6, 2, h, 5, 6);
                     // Larger variants get a second step around the foot of the shaft. It overlaps
                     // the shaft, which has the same character, so the order of the two boxes has
                     // no effect.
                     if (s > 0) Box(v, 4, 7, 2, 3, 4, 7);
                     v.Set(5, h + 1, 5);
                     v.Set(6, h + 1, 6);
                     return Plain(v);
                 }});
    m.push_back({"stonehenge", kStone, 3, [](int s) {
                     const int h = 3 + s;
                     Voxels v;
                     // Uprights as x and z, listed in pairs: two neighbours stand at the ends of
                     // one lintel below. Moving a pair means moving its lintel as well. From s = 1
                     // on, a fourth pair at z = 10 closes the square.
                     static const int spots[6][2] = {{1, 4}, {1, 7}, {10, 4}, {10, 7}, {4, 1}, {7, 1}};
                     for (int k = 0; k < 6; ++k) Box(v, spots[k][0], spots[k][0], 0, h - 1, spots[k][1], spots[k][1]);
                     Box(v, 1, 1, h, h, 4, 7, 'a');
                     Box(v, 10, 10, h, h, 4, 7, 'a');
                     Box(v, 4, 7, h, h, 1, 1, 'a');
                     if (s > 0) {
                         Box(v, 4, 4, 0, h - 1, 10, 10);
                         Box(v, 7, 7, 0, h - 1, 10, 10);
                         Box(v, 4, 7, h, h, 10, 10, 'a');
                     }
                     Box(v, 5, 6, 0, 0, 5, 6);
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"ziggurat", kStone, 3, [](int s) {
                     const int base = 8 + s;
                     Voxels v;
                     // Steps in like the pyramid, but each step is two layers tall and drawn as an
                     // outline, so the inside stays empty. Base 8 gives rings of 8, 6, 4 and 2,
                     // eight layers in total.
                     for (int y = 0, b = base; b >= 2; ++y, b -= 2) {
                         const int o = (12 - base) / 2 + y;
                         Outline(v, o, o + b - 1, 2 * y, o, o + b - 1);
                         Outline(v, o, o + b - 1, 2 * y + 1, o, o + b - 1);
                     }
                     return Plain(v);
                 }});
    m.push_back({"crystals", kStone, 3, [](int s) {
                     Voxels v;
                     // Each entry is x, z and height. A variant uses the first 4 + s entries, so
                     // the order decides which spikes the small variants show.
                     static const int spikes[7][3] = {{5, 5, 10}, {2, 3, 6}, {8, 2, 7}, {3, 8, 5},
                                                      {8, 8, 8},  {1, 6, 4}, {9, 5, 5}};
                     const int n = 4 + s;
                     for (int k = 0; k < n; ++k) {
                         const int x = spikes[k][0], z = spikes[k][1], h = spikes[k][2] + s;
                         // The 2 x 2 shaft stops one layer short, and a single cell on its low
                         // corner finishes the point.
                         Box(v, x, x + 1, 0, h - 2, z, z + 1);
                         v.Set(x, h - 1, z);
                     }
                     return Plain(v);
                 }});
    m.push_back({"column", kStone | kWater, 3, [](int s) {
                     const int h = 8 + 2 * s;
                     Voxels v;
                     Box(v, 2, 9, 0, 0, 2, 9);
                     // Radius 5 around this centre is a full 4 x 4 square: the farthest corner has
                     // 3 * 3 + 3 * 3 = 18, within 25, while the next cell out has at least 26.
                     for (int y = 1; y < h - 1; ++y) Disc(v, 12, 12, 5, y);
                     Box(v, 2, 9, h - 1, h - 1, 2, 9, 'a');
                     return MotifShape{v, {{'a', 0, 45, 0, 50, 50, 50}}};
                 }});
    m.push_back({"moon gate", kStone | kGarden, 3, [](int s) {
                     const int w = 9 + (s > 0 ? 2 : 0), d = 2 + s / 2;
                     Voxels v;
                     const int o = Mid(w);
                     Box(v, o, o + w - 1, 0, w - 1, 5, 5 + d - 1);
                     // The middle of the w x w slab in half cells: horizontally from its left edge
                     // o, vertically from layer 0.
                     const int cx2 = 2 * o + w, cy2 = w;
                     for (int y = 0; y < w; ++y)
                         for (int x = o; x < o + w; ++x) {
                             const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
                             // The character 0 empties cells, so Box works as a cutter here and
                             // has to run after the slab is drawn. Radius w - 4 leaves a frame two
                             // cells wide at the narrowest point: with w = 9 the hole spans five
                             // cells.
                             if (dx * dx + dy * dy <= (w - 4) * (w - 4)) Box(v, x, x, y, y, 5, 5 + d - 1, 0);
                         }
                     return Plain(v);
                 }});

    // --- water and bridges ---------------------------------------------------
    m.push_back({"bridge", kWater, 4, [](int s) {
                     const int len = 10 + (s > 1 ? 2 : 0), w = 2 + (s % 2);
                     const int oz = Mid(w);
                     static const int curve[12] = {0, 1, 2, 2, 3, 3, 3, 3, 2, 2, 1, 0};
                     Voxels v;
                     for (int x = 0; x < len; ++x) {
                         // Stretches the 12-entry curve over the actual length. As x stays below
                         // len, the index stays below 12.
                         const int ci = x * 12 / len;
                         const int top = curve[ci] + 1;
                         Box(v, x, x, top, top, oz, oz + w - 1);
                         // The two outermost columns at each end are filled down to the ground as
                         // supports; the span between them is only the deck layer.
                         if (x == 0 || x == len - 1 || x == 1 || x == len - 2) Box(v, x, x, 0, top - 1, oz, oz + w - 1);
                         // Posts stand on every second column, one layer above the deck and just
                         // outside its width, so they leave the full deck free.
                         if (x % 2 == 0) {
                             v.Set(x, top + 1, oz - 1, 'a');
                             v.Set(x, top + 1, oz + w, 'a');
                         }
                     }
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"ring", kWater | kCommon, 4, [](int s) {
                     const int h = 2 + s;
                     Voxels v;
                     MotifShape out;
                     for (int y = 0; y < h; ++y) {
                         const char g = y % 2 ? 'a' : '#';
                         Annulus(v, 12, 12, 11, 5, y, g);
                     }
                     if (h > 1) out.items.push_back({'a', 0, 45, 0, 50, 50, 50});
                     out.cells = v;
                     return out;
                 }});
    m.push_back({"turtle", kWater, 3, [](int s) {
                     Voxels v;
                     const int r = 7 + s;
                     // The shell starts at layer 1 because the feet take layer 0. The radius drops
                     // by 2 per layer, 7, 5, 3 for s = 0; the lower limit matters only for s = 2,
                     // where 9, 7, 5, 3 would be followed by 1, too small to draw anything.
                     for (int y = 1; y <= 3 + s; ++y) Disc(v, 12, 12, std::max(2, r - 2 * (y - 1)), y);
                     Box(v, 5, 6, 1, 2, 0, 1, 'a');
                     Box(v, 2, 3, 0, 0, 2, 3, 'b');
                     Box(v, 8, 9, 0, 0, 2, 3, 'b');
                     Box(v, 2, 3, 0, 0, 8, 9, 'b');
                     Box(v, 8, 9, 0, 0, 8, 9, 'b');
                     v.Set(5, 1, 11);
                     v.Set(6, 1, 11);
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 48}, {'b', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"fish", kWater, 3, [](int s) {
                     Voxels v;
                     const Rows body = {"...####.....", "..######..#.", ".########.##", "###########.",
                                        ".########.##", "..######..#.", "...####....."};
                     const int d = 2 + s / 2;
                     // The largest variant lifts the body by one layer, and the 'b' fin on top
                     // repeats the same shift. Change both together, or the fin will overlap the
                     // body or float above it.
                     Glyph(v, body, 0, s > 1 ? 1 : 0, Mid(d), d);
                     // The belly fins reach one cell past the body on both sides and stay on layer
                     // 0. They are drawn after the body, so where the two overlap the cells become
                     // 'a'.
                     Box(v, 5, 6, 0, 0, Mid(d) - 1, Mid(d) + d, 'a');
                     if (s > 0) Box(v, 4, 5, 7 + (s > 1 ? 1 : 0), 7 + (s > 1 ? 1 : 0), Mid(d), Mid(d) + d - 1, 'b');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}, {'b', 0, 0, 0, 48, 50, 50}}};
                 }});
    m.push_back({"boat", kWater, 3, [](int s) {
                     Voxels v;
                     const int len = 9 + s;
                     const int o = Mid(len);
                     Box(v, o + 1, o + len - 2, 0, 0, 5, 6);
                     Outline(v, o, o + len - 1, 1, 4, 7);
                     const int mast = 5 + s;
                     Box(v, 5, 5, 1, mast, 5, 5);
                     // The sail starts right behind the mast and gets one cell longer for every
                     // two layers down. For mast = 5, layers 2 to 5 have 3, 3, 2 and 2 cells.
                     for (int y = 2; y <= mast; ++y) Box(v, 6, 6 + (mast - y) / 2 + 1, y, y, 5, 5, 'a');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 51}}};
                 }});
    m.push_back({"lighthouse", kWater, 3, [](int s) {
                     const int h = 8 + 2 * s;
                     Voxels v;
                     Disc(v, 12, 12, 9, 0);
                     // The outer radius tapers from 7 to 5 over the height, while inner radius 2
                     // keeps the four middle cells open all the way up.
                     for (int y = 1; y < h; ++y) Annulus(v, 12, 12, 7 - (y * 3) / h, 2, y);
                     Outline(v, 3, 8, h, 3, 8, 'a');
                     Box(v, 5, 6, h + 1, h + 2, 5, 6);
                     return MotifShape{v, {{'a', 0, 45, 0, 50, 50, 50}}};
                 }});
    m.push_back({"fountain", kWater, 3, [](int s) {
                     Voxels v;
                     Annulus(v, 12, 12, 12, 8, 0);
                     Annulus(v, 12, 12, 12, 8, 1);
                     Box(v, 5, 6, 0, 3 + s, 5, 6);
                     // Inner radius 2 leaves out exactly the four middle cells, the footprint of
                     // the column below.
                     Annulus(v, 12, 12, 7, 2, 4 + s, 'a');
                     if (s > 0) Box(v, 5, 6, 5 + s, 6 + s, 5, 6);
                     return MotifShape{v, {{'a', 0, 45, 0, 50, 50, 50}}};
                 }});
    m.push_back({"wave", kWater, 3, [](int s) {
                     static const int crest[12] = {2, 3, 4, 4, 3, 2, 1, 1, 2, 3, 4, 4};
                     const int d = 2 + s;
                     Voxels v;
                     for (int x = 0; x < 12; ++x)
                         for (int z = 0; z < d; ++z) {
                             // Adding z to the index shifts the profile by one cell per row, so
                             // the crests run diagonally. The modulo is needed because x + z goes
                             // past 11.
                             const int top = crest[(x + z) % 12] + s;
                             Box(v, x, x, 0, top, Mid(d) + z, Mid(d) + z);
                             // Notches the underside along the same diagonals. It has to follow
                             // the Box, which fills layer 0.
                             if ((x + z) % 3 == 1) v.Clear(x, 0, Mid(d) + z);
                         }
                     return Plain(v);
                 }});
    m.push_back({"anchor", kWater, 2, [](int s) {
                     Voxels v;
                     const Rows rows = {"..###..", "..#.#..", "..###..", "...#...", "#######", "...#...",
                                        "...#...", "#..#..#", "##.#.##", ".#####.", "..###.."};
                     // The start z is fixed at 5 instead of using Mid, so extra depth grows in one
                     // direction only.
                     Glyph(v, rows, 2, 0, 5, 2 + s);
                     return Plain(v);
                 }});
    m.push_back({"shell", kWater | kBlossom, 3, [](int s) {
                     Voxels v;
                     const int turns = 3 + s;
                     // Both radii shrink by 2 per layer, giving 11/7, 9/5, 7/3 for s = 0. For s =
                     // 2 the last ring is 3/-1; squaring turns -1 into 1, so the four middle cells
                     // are filled.
                     for (int y = 0; y < turns; ++y) Annulus(v, 12, 12, 11 - 2 * y, 7 - 2 * y, y);
                     Box(v, 5, 6, turns, turns + 1, 5, 6);
                     return Plain(v);
                 }});

    // --- blossom -------------------------------------------------------------
    m.push_back({"heart", kBlossom, 4, [](int s) {
                     Voxels v;
                     const Rows small = {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
                     const Rows big = {"..###..###..", ".#####.####.", "############", "############", ".##########.",
                                       "..########..", "...######...", "....####....", ".....##....."};
                     // Depth alternates between 2 and 3 while the picture changes at s = 2, so the
                     // four variants are small and big, each thin and thick.
                     const int d = 2 + s % 2;
                     if (s < 2)
                         Glyph(v, small, 2, 0, Mid(d), d);
                     else
                         Glyph(v, big, 0, 0, Mid(d), d);
                     return Plain(v);
                 }});
    m.push_back({"star", kBlossom | kCommon, 3, [](int s) {
                     Voxels v;
                     const Rows star = {".....#.....", ".....#.....", "....###....", "###########", ".#########.",
                                        "...#####...", "...#####...", "..###.###..", "..##...##..", ".#.......#."};
                     Glyph(v, star, 0, 0, Mid(2 + s), 2 + s);
                     return Plain(v);
                 }});
    m.push_back({"eight-point star", kBlossom | kGarden, 3, [](int s) {
                     Voxels v;
                     MotifShape out;
                     const int layers = 2 + s;
                     for (int y = 0; y < layers; ++y) {
                         const char g = y % 2 ? 'a' : '#';
                         // A 6 x 6 square and two 4 x 8 bars at right angles combine into the
                         // stepped star outline. The four clears then open the middle, and they
                         // must follow the boxes that fill it.
                         Box(v, 3, 8, y, y, 3, 8, g);
                         Box(v, 4, 7, y, y, 2, 9, g);
                         Box(v, 2, 9, y, y, 4, 7, g);
                         v.Clear(5, y, 5);
                         v.Clear(6, y, 6);
                         v.Clear(5, y, 6);
                         v.Clear(6, y, 5);
                     }
                     out.items.push_back({'a', 0, 45, 0, 50, 50, 50});
                     out.cells = v;
                     return out;
                 }});
    m.push_back({"flower", kBlossom, 3, [](int s) {
                     Voxels v;
                     const int stem = 2 + 2 * s;
                     Box(v, 5, 6, 0, stem - 1, 5, 6);
                     const int y = stem;
                     static const int petals[6][2] = {{5, 1}, {9, 3}, {9, 8}, {5, 10}, {1, 8}, {1, 3}};
                     // 2 * cell + 1 turns a cell index into its half-cell centre. Around such a
                     // centre radius 3 fills a 3 x 3 square, since its corners have 4 + 4 = 8,
                     // within 9; the radius 2 used for the upper petals leaves a plus of five
                     // cells.
                     for (int k = 0; k < 6; ++k) Disc(v, 2 * petals[k][0] + 1, 2 * petals[k][1] + 1, 3, y, 'a');
                     Disc(v, 12, 12, 4, y + 1, 'b');
                     if (s > 0)
                         for (int k = 0; k < 6; ++k) Disc(v, 2 * petals[k][0] + 1, 2 * petals[k][1] + 1, 2, y + 1, 'a');
                     return MotifShape{v, {{'a', 0, 30, 0, 50, 50, 50}, {'b', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"tulip", kBlossom, 3, [](int s) {
                     Voxels v;
                     const int stem = 3 + s;
                     Box(v, 5, 6, 0, stem - 1, 5, 6);
                     Box(v, 3, 4, 1, 1, 5, 6, 'a');
                     Box(v, 7, 8, 2, 2, 5, 6, 'a');
                     // The first layer has inner radius 0 and closes the bottom of the cup, the
                     // middle layers are wider rings of 9/4, and the last one, k = 3 + s, draws
                     // back to 7/4.
                     for (int k = 0; k < 4 + s; ++k)
                         Annulus(v, 12, 12, 7 + (k > 0 ? 2 : 0) - (k == 3 + s ? 2 : 0), k == 0 ? 0 : 4, stem + k);
                     // The step of 5 makes this loop run just twice, for x = 3 and x = 8, placing
                     // two single tips on the layer above the cup.
                     for (int x = 3; x <= 8; x += 5) Box(v, x, x, stem + 4 + s, stem + 4 + s, 3, 3);
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"mushroom", kBlossom | kGarden, 3, [](int s) {
                     Voxels v;
                     const int stem = 3 + s;
                     Box(v, 5, 6, 0, stem - 1, 5, 6);
                     Box(v, 4, 7, 0, 0, 4, 7);
                     const int r = 9 + s;
                     for (int k = 0; k < 3; ++k) Disc(v, 12, 12, r - 3 * k, stem + k, 'a');
                     // The brim hangs one layer below the cap and reaches one half cell further
                     // out. Its inner radius r - 2 keeps a gap between brim and stem.
                     Annulus(v, 12, 12, r + 1, r - 2, stem - 1, 'a');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"butterfly", kBlossom, 3, [](int s) {
                     Voxels v;
                     const Rows left = {"###..", "####.", "#####", ".####", "..###", ".####", "####.", ".##.."};
                     const Rows right = {"..###", ".####", "#####", "####.", "###..", "####.", ".####", "..##."};
                     const int d = 1 + s;
                     Glyph(v, left, 0, 0, 5, d);
                     Glyph(v, right, 7, 0, 5, d);
                     // The pictures are drawn with '#', then the filled cells of each wing get
                     // their own letter so that the two wings can have separate items entries. The
                     // bounds repeat the pictures' 5 columns and 8 rows and must follow any change
                     // to them.
                     for (int x = 0; x < 5; ++x)
                         for (int y = 0; y < 8; ++y)
                             for (int z = 5; z < 5 + d; ++z)
                                 if (v.Get(x, y, z)) v.Set(x, y, z, 'a');
                     for (int x = 7; x < 12; ++x)
                         for (int y = 0; y < 8; ++y)
                             for (int z = 5; z < 5 + d; ++z)
                                 if (v.Get(x, y, z)) v.Set(x, y, z, 'b');
                     Box(v, 5, 6, 1, 7, 5, 5 + d - 1);
                     v.Set(4, 8, 5);
                     v.Set(7, 8, 5);
                     return MotifShape{v, {{'a', 0, 20, 0, 50, 50, 50}, {'b', 0, 340, 0, 50, 50, 50}}};
                 }});
    m.push_back({"cherries", kBlossom, 3, [](int s) {
                     Voxels v;
                     const int r = 5 + s;
                     for (int y = 0; y < r; ++y) {
                         // The radius is largest at mid height and loses one half cell per layer
                         // away from it: r = 5 gives 3, 4, 5, 4, 3.
                         const int rr = r - std::abs(2 * y + 1 - r) / 2;
                         Disc(v, 7, 12, rr, y);
                         Disc(v, 17, 12, rr, y);
                     }
                     // The stalks start above the two fruits at x = 3 and 8 and move one cell
                     // inward every two layers, to 4 and 7, until the two cells after the loop
                     // bring them together at 5 and 6.
                     for (int k = 0; k < 4; ++k) {
                         v.Set(3 + k / 2, r + k, 5, 'a');
                         v.Set(8 - k / 2, r + k, 6, 'a');
                     }
                     v.Set(5, r + 4, 5, 'a');
                     v.Set(6, r + 4, 6, 'a');
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}}};
                 }});
    m.push_back({"crescent moon", kBlossom | kWater, 3, [](int s) {
                     Voxels v;
                     const int d = 2 + s;
                     for (int y = 0; y < 12; ++y)
                         for (int x = 0; x < 12; ++x) {
                             // Keeps what lies inside a circle of radius 11 around the middle but
                             // outside a second one of radius 8, centred 5 half cells further
                             // along x and 2 higher. Cell (1, 5) stays; cell (6, 6) is within both
                             // circles and is left empty.
                             const int dx = 2 * x + 1 - 12, dy = 2 * y + 1 - 12;
                             const int ex = 2 * x + 1 - 17, ey = 2 * y + 1 - 14;
                             if (dx * dx + dy * dy <= 121 && ex * ex + ey * ey > 64)
                                 Box(v, x, x, y, y, Mid(d), Mid(d) + d - 1);
                         }
                     return Plain(v);
                 }});
    m.push_back({"blossom tree", kBlossom | kGarden, 3, [](int s) {
                     Voxels v;
                     const int trunk = 3 + s;
                     Box(v, 5, 6, 0, trunk - 1, 5, 6);
                     const int r = 4 + s;
                     // The crown has 2r - 1 layers, and the second condition keeps them below
                     // layer 16. The largest variant just fits: trunk 5 plus y = 10 gives layer
                     // 15.
                     for (int y = 0; y < 2 * r - 1 && trunk + y < 16; ++y) {
                         // Distance from the crown's middle layer in half cells; it is 0 at y = r
                         // - 1. The loop below finds the sphere's radius at that height, so r = 4
                         // starts with 5, 6, 7, 8 and then mirrors back.
                         const int d = std::abs(2 * y + 2 - 2 * r);
                         int rad = 0;
                         while ((rad + 1) * (rad + 1) + d * d <= (2 * r) * (2 * r)) ++rad;
                         // Layers wider than radius 6 become rings 4 half cells thick, and the
                         // smaller ones near the top and bottom stay solid, so the crown is a
                         // closed shell with a hollow inside.
                         Annulus(v, 12, 12, rad, rad > 6 ? rad - 4 : 0, trunk + y, y % 2 ? 'a' : '#');
                     }
                     return MotifShape{v, {{'a', 0, 45, 0, 50, 50, 50}}};
                 }});
    m.push_back({"lotus", kBlossom | kWater, 3, [](int s) {
                     Voxels v;
                     Disc(v, 12, 12, 11, 0);
                     for (int k = 0; k < 8; ++k) {
                         // The first four petals stand at z = 2 and the last four at z = 9. Each
                         // is two cells wide and they start at x = 2, 4, 6 and 8, so a row covers
                         // cells 2 to 9 without gaps.
                         const int x = k < 4 ? 2 + 2 * k : 2 + 2 * (k - 4);
                         const int z = k < 4 ? 2 : 9;
                         Box(v, x, x + 1, 1, 2 + s, z, z, 'a');
                     }
                     Box(v, 2, 2, 1, 2 + s, 4, 7, 'b');
                     Box(v, 9, 9, 1, 2 + s, 4, 7, 'b');
                     Box(v, 5, 6, 1, 3 + s, 5, 6);
                     return MotifShape{v, {{'a', 0, 0, 0, 50, 50, 50}, {'b', 0, 45, 0, 50, 50, 50}}};
                 }});
    return m;
}

}  // namespace

// Makes the cell count even by taking away at most one cell, changing v in place. The cell comes
// from the highest layer that has any, as near to the vertical axis as possible. A model without
// cells counts as even and is left alone.
void MakeEven(Voxels& v) {
    if (v.Count() % 2 == 0) return;
    for (int y = Voxels::Y - 1; y >= 0; --y) {
        int best = -1, bx = 0, bz = 0;
        for (int z = 0; z < Voxels::Z; ++z)
            for (int x = 0; x < Voxels::X; ++x) {
                if (!v.Get(x, y, z)) continue;
                // Squared distance from the middle of the 12-cell layer in half cells, so cells 5
                // and 6 are equally near. The strict comparison below keeps the first of equal
                // candidates: (5, 5) wins over (6, 6) because lower z and then lower x come first.
                const int d = (2 * x - 11) * (2 * x - 11) + (2 * z - 11) * (2 * z - 11);
                if (best < 0 || d < best) {
                    best = d;
                    bx = x;
                    bz = z;
                }
            }
        if (best >= 0) {
            v.Clear(bx, y, bz);
            return;
        }
    }
}

// The list is built on the first call and reused afterwards; C++ guarantees that this happens once
// even if several threads call at the same time. The reference stays valid until static objects
// are destroyed at program exit, so callers need no copy.
const std::vector<Motif>& MotifLibrary() {
    static const std::vector<Motif> lib = BuildLibrary();
    return lib;
}

}  // namespace levelgen
