#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "Catalogue.h"
#include "LevelCheck.h"
#include "Rng.h"
#include "Sim.h"

namespace levelgen {
namespace {

constexpr int kSimPlays = 40;

struct Bounds {
    int x0 = Voxels::X, x1 = -1, y0 = Voxels::Y, y1 = -1, z0 = Voxels::Z, z1 = -1;
    int W() const { return x1 - x0 + 1; }
    // Never one row: the first row part must not carry a layer break, or its length would count it.
    int D() const { return std::max(2, z1 - z0 + 1); }
    int L() const { return y1 - y0 + 1; }
};

Bounds BoundsOf(const Voxels& v) {
    Bounds b;
    for (int y = 0; y < Voxels::Y; ++y)
        for (int z = 0; z < Voxels::Z; ++z)
            for (int x = 0; x < Voxels::X; ++x)
                if (v.Get(x, y, z)) {
                    b.x0 = std::min(b.x0, x);
                    b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y);
                    b.y1 = std::max(b.y1, y);
                    b.z0 = std::min(b.z0, z);
                    b.z1 = std::max(b.z1, z);
                }
    return b;
}

int LayersWithTiles(const Voxels& v) {
    int n = 0;
    for (int y = 0; y < Voxels::Y; ++y) {
        bool any = false;
        for (int z = 0; z < Voxels::Z && !any; ++z)
            for (int x = 0; x < Voxels::X && !any; ++x) any = v.Get(x, y, z) != 0;
        n += any;
    }
    return n;
}

unsigned ThemeFamily(int theme) {
    switch (theme) {
        case 0:
            return kGarden;
        case 1:
            return kStone;
        case 2:
            return kWater;
        default:
            return kBlossom;
    }
}

std::string Pad(int v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) >= width) return s;
    return std::string(static_cast<size_t>(width) - s.size(), '0').append(s);
}

std::string Record(std::initializer_list<int> fields, const std::string& kind) {
    std::string s = kind;
    for (int f : fields) s.append(",").append(std::to_string(f));
    return s;
}

struct Rect {
    int x0, x1, z0, z1;
};

}  // namespace

std::vector<Variant> AllVariants() {
    std::vector<Variant> out;
    const auto& lib = MotifLibrary();
    for (size_t m = 0; m < lib.size(); ++m)
        for (int s = 0; s < lib[m].sizes; ++s) {
            Variant var;
            var.motif = static_cast<int>(m);
            var.size = s;
            var.shape = lib[m].make(s);
            MakeEven(var.shape.cells);
            var.tiles = var.shape.cells.Count();
            var.layers = LayersWithTiles(var.shape.cells);
            const SimResult sim =
                SimulateShape(var.shape.cells, kSimPlays, Fnv1a64(lib[m].name) + static_cast<uint64_t>(s));
            var.failures = sim.failures;
            out.push_back(std::move(var));
        }
    return out;
}

const std::vector<Variant>& PlayableVariants() {
    static const std::vector<Variant> list = [] {
        std::vector<Variant> ok;
        for (auto& v : AllVariants())
            if (v.tiles >= 16 && v.tiles <= kMaxDealtTiles && v.failures == 0) ok.push_back(std::move(v));
        return ok;
    }();
    return list;
}

int Level::Tiles() const {
    int n = 0;
    for (const auto& s : shapes) n += PlayableVariants()[static_cast<size_t>(s.variant)].tiles;
    return n;
}

std::string PatternText(const MotifShape& shape) {
    const Voxels& v = shape.cells;
    const Bounds b = BoundsOf(v);
    std::string out;
    std::set<char> groups;
    for (char c : v.cells)
        if (c >= 'a' && c <= 'k') groups.insert(c);
    for (const ItemTurn& t : shape.items) {
        if (!groups.count(t.group)) continue;
        out += static_cast<char>(t.group - 'a' + 'A');
        out += ':';
        out += Pad(t.rx, 3) + Pad(t.ry, 3) + Pad(t.rz, 3) + Pad(t.ox, 2) + Pad(t.oy, 2) + Pad(t.oz, 2) + "-\n";
    }
    const int W = b.W(), D = b.D();
    // Every layer, the last included, ends with a break so that its rows are measured.
    for (int y = b.y0; y <= b.y1; ++y)
        for (int row = 0; row < D; ++row) {
            std::string line;
            for (int c = 0; c < W; ++c) {
                // The first character of a row lands on the highest x.
                const char ch = v.Get(b.x0 + (W - 1 - c), y, b.z0 + row);
                line += ch ? ch : '.';
            }
            out += line + (row == D - 1 ? "/\n" : "-\n");
        }
    out += "z\n";
    return out;
}

Level PlanLevel(int theme, int position) {
    const auto names = ThemeNames(theme);
    Level lv;
    lv.name = std::string(names[static_cast<size_t>(position)]);
    lv.theme = theme;
    lv.position = position;
    Rng rng(lv.name);

    const bool second = position >= 30;
    const int blockLen = second ? static_cast<int>(names.size()) - 30 : 30;
    const int i = second ? position - 30 : position;
    const double p = blockLen > 1 ? static_cast<double>(i) / (blockLen - 1) : 1.0;

    int target, count;
    if (!second) {
        target = static_cast<int>(20 + 860 * std::pow(p, 1.7)) + rng.Range(0, 6);
        count = i < 4 ? 1 : 1 + static_cast<int>(std::lround(5 * std::pow(p, 1.2)));
    } else {
        target = static_cast<int>(44 + 1810 * std::pow(p, 1.45)) + rng.Range(0, 8);
        count = i < 2 ? 1 : 1 + static_cast<int>(std::lround(11 * std::pow(p, 1.1)));
    }
    if (i < (second ? 2 : 4)) target = std::min(target, 58);
    count = std::max(count, (target + 219) / 220);
    const bool biggest = second && i == blockLen - 1;
    const int minTotal = biggest ? 1800 : static_cast<int>(target * 0.85);
    const int maxTotal = biggest ? 1990 : std::min(kMaxLevelTiles - 9, static_cast<int>(target * 1.2) + 8);

    const auto& vars = PlayableVariants();
    const auto& lib = MotifLibrary();
    const unsigned fam = ThemeFamily(theme);
    std::vector<int> pool;
    for (size_t v = 0; v < vars.size(); ++v) {
        const unsigned f = lib[static_cast<size_t>(vars[v].motif)].families;
        // The theme's own motifs, with the shared ones mostly in the early levels.
        if ((f & fam) || ((f & kCommon) && (p < 0.5 || rng.Chance(35)))) pool.push_back(static_cast<int>(v));
    }

    // Per-shape targets with some spread.
    std::vector<double> weights;
    double wsum = 0;
    for (int k = 0; k < count; ++k) {
        weights.push_back(0.7 + rng.Range(0, 61) / 100.0);
        wsum += weights.back();
    }
    std::set<int> usedMotifs;
    for (int k = 0; k < count; ++k) {
        const int t = static_cast<int>(target * weights[static_cast<size_t>(k)] / wsum);
        std::vector<int> cand;
        for (int tol = 15; cand.empty() && tol <= 400; tol += 15)
            for (int v : pool) {
                const Variant& var = vars[static_cast<size_t>(v)];
                if (usedMotifs.count(var.motif) && usedMotifs.size() < 30) continue;
                if (std::abs(var.tiles - t) * 100 > tol * std::max(t, 16)) continue;
                // The theme's own motifs come up three times as often as the shared ones.
                const int copies = (lib[static_cast<size_t>(var.motif)].families & fam) ? 3 : 1;
                for (int c = 0; c < copies; ++c) cand.push_back(v);
            }
        if (cand.empty()) cand = pool;
        const int pick = cand[static_cast<size_t>(rng.Range(0, static_cast<int>(cand.size())))];
        usedMotifs.insert(vars[static_cast<size_t>(pick)].motif);
        PlacedShape ps;
        ps.variant = pick;
        lv.shapes.push_back(ps);
    }

    // Nudge the total into range by changing sizes of the same motifs, then by adding shapes.
    auto sizeStep = [&](int v, int dir) {
        const Variant& cur = vars[static_cast<size_t>(v)];
        int best = -1;
        for (size_t w = 0; w < vars.size(); ++w) {
            const Variant& o = vars[w];
            if (o.motif != cur.motif) continue;
            if (dir > 0 && o.tiles > cur.tiles && (best < 0 || o.tiles < vars[static_cast<size_t>(best)].tiles))
                best = static_cast<int>(w);
            if (dir < 0 && o.tiles < cur.tiles && (best < 0 || o.tiles > vars[static_cast<size_t>(best)].tiles))
                best = static_cast<int>(w);
        }
        return best;
    };
    for (int guard = 0; guard < 200; ++guard) {
        const int total = lv.Tiles();
        if (total >= minTotal && total <= maxTotal) break;
        const int dir = total < minTotal ? 1 : -1;
        bool changed = false;
        const int n = static_cast<int>(lv.shapes.size());
        const int start = rng.Range(0, n);
        for (int k = 0; k < n && !changed; ++k) {
            PlacedShape& s = lv.shapes[static_cast<size_t>((start + k) % n)];
            const int next = sizeStep(s.variant, dir);
            if (next < 0) continue;
            const int after =
                total - vars[static_cast<size_t>(s.variant)].tiles + vars[static_cast<size_t>(next)].tiles;
            if (dir > 0 && after > maxTotal) continue;
            s.variant = next;
            changed = true;
        }
        if (!changed && dir > 0 && static_cast<int>(lv.shapes.size()) < 16) {
            const int gap = minTotal - total;
            std::vector<int> cand;
            for (int v : pool)
                if (vars[static_cast<size_t>(v)].tiles <= std::max(gap, 40) + 40 &&
                    total + vars[static_cast<size_t>(v)].tiles <= maxTotal)
                    cand.push_back(v);
            if (cand.empty()) break;
            PlacedShape ps;
            ps.variant = cand[static_cast<size_t>(rng.Range(0, static_cast<int>(cand.size())))];
            lv.shapes.push_back(ps);
            changed = true;
        }
        if (!changed && dir < 0 && lv.shapes.size() > 1) {
            lv.shapes.pop_back();
            changed = true;
        }
        if (!changed) break;
    }
    // Larger shapes first: the level opens on its centre piece.
    std::stable_sort(lv.shapes.begin(), lv.shapes.end(), [&](const PlacedShape& a, const PlacedShape& b) {
        return vars[static_cast<size_t>(a.variant)].tiles > vars[static_cast<size_t>(b.variant)].tiles;
    });

    // Layout: slots in a rough square around the middle of the board, 3 free cells between shapes.
    const int n = static_cast<int>(lv.shapes.size());
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const int slot = 12 + 3;
    const int ox = 60 - (cols * slot) / 2, oz = 60 - (rows * slot) / 2;
    std::vector<Rect> taken;
    // Centre slots first so the largest shape stands in the middle.
    std::vector<std::pair<int, int>> slots;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) slots.push_back({c, r});
    std::stable_sort(slots.begin(), slots.end(), [&](auto a, auto b) {
        auto d = [&](std::pair<int, int> s) {
            const double dx = s.first - (cols - 1) / 2.0, dz = s.second - (rows - 1) / 2.0;
            return dx * dx + dz * dz;
        };
        return d(a) < d(b);
    });
    for (int k = 0; k < n; ++k) {
        PlacedShape& s = lv.shapes[static_cast<size_t>(k)];
        const Bounds b = BoundsOf(vars[static_cast<size_t>(s.variant)].shape.cells);
        const auto [c, r] = slots[static_cast<size_t>(k)];
        const int slackX = 12 - b.W(), slackZ = 12 - b.D();
        s.gx0 = ox + c * slot + slackX / 2 + (slackX >= 2 ? rng.Range(-1, 2) : 0);
        s.gz0 = oz + r * slot + slackZ / 2 + (slackZ >= 2 ? rng.Range(-1, 2) : 0);
        s.gy = 1;
        taken.push_back({s.gx0, s.gx0 + b.W() - 1, s.gz0, s.gz0 + b.D() - 1});
    }

    // Scenery around and between the shapes.
    int minX = 999, maxX = -999, minZ = 999, maxZ = -999;
    for (const Rect& t : taken) {
        minX = std::min(minX, t.x0);
        maxX = std::max(maxX, t.x1);
        minZ = std::min(minZ, t.z0);
        maxZ = std::max(maxZ, t.z1);
    }
    if (theme != 1) {
        Decoration bg;
        bg.kind = 9;
        bg.index = 0;
        // The background group follows the middle of the shapes.
        bg.x = (minX + maxX) / 2 + 244;
        bg.z = (minZ + maxZ) / 2 + 244;
        bg.sx = bg.sy = bg.sz = 0;
        lv.decorations.push_back(bg);
    }
    const int room = kMaxRecords - 1 - n - static_cast<int>(lv.decorations.size());
    const int wanted = std::min(room, 4 + n + rng.Range(0, 4));
    auto clear = [&](int x, int z) {
        for (const Rect& t : taken)
            if (x >= t.x0 - 1 && x <= t.x1 + 1 && z >= t.z0 - 1 && z <= t.z1 + 1) return false;
        return true;
    };
    // The camera first circles the opening shape (the first record) at about 1.3 times its larger side: scenery
    // stays outside that circle, so nothing stands between the camera and the shape in the first view.
    const Rect& first = taken.front();
    const double cx = (first.x0 + first.x1) / 2.0, cz = (first.z0 + first.z1) / 2.0;
    const double orbit = 1.3 * std::max(first.x1 - first.x0 + 1, first.z1 - first.z0 + 1) + 3;
    const int reach = static_cast<int>(std::ceil(orbit)) + 8;
    auto outsideOrbit = [&](int x, int z) { return std::hypot(x - cx, z - cz) > orbit; };
    std::vector<std::pair<int, int>> spots;
    for (int tries = 0; tries < 600 && static_cast<int>(spots.size()) < wanted; ++tries) {
        const int x = rng.Range(std::min(minX - 6, static_cast<int>(cx) - reach),
                                std::max(maxX + 7, static_cast<int>(cx) + reach)),
                  z = rng.Range(std::min(minZ - 6, static_cast<int>(cz) - reach),
                                std::max(maxZ + 7, static_cast<int>(cz) + reach));
        if (!clear(x, z) || !outsideOrbit(x, z)) continue;
        bool near = false;
        for (auto [sx, sz] : spots) near = near || (std::abs(sx - x) < 3 && std::abs(sz - z) < 3);
        if (!near) spots.push_back({x, z});
    }
    static const int kTheme0Trees[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 25, 26, 27};
    for (auto [x, z] : spots) {
        Decoration d;
        const bool rock = theme == 1 || theme == 2 || rng.Chance(30);
        if (rock) {
            d.kind = 1;
            d.index = rng.Range(1, 5);
            const int s = rng.Range(50, 151);
            d.sx = s + rng.Range(-10, 11);
            d.sy = s;
            d.sz = s + rng.Range(-10, 11);
        } else {
            d.kind = 2;
            d.index = theme == 0 ? kTheme0Trees[rng.Range(0, 16)] : rng.Range(0, 7);
            d.sx = d.sy = d.sz = rng.Range(80, 131);
        }
        d.x = x + 44;
        d.y = 0;
        d.z = z + 44;
        d.ry = rng.Range(0, 360);
        lv.decorations.push_back(d);
    }
    // The record list ends with scenery, never with a shape.
    if (lv.decorations.empty() || lv.decorations.back().kind == 9) {
        Decoration d;
        d.kind = 1;
        d.index = 2;
        d.x = std::min(minX - 3, static_cast<int>(cx) - reach) + 44;
        d.z = std::min(minZ - 3, static_cast<int>(cz) - reach) + 44;
        lv.decorations.push_back(d);
    }
    return lv;
}

std::string LevelText(const Level& lv) {
    const auto& vars = PlayableVariants();
    std::ostringstream out;
    out << "0,0,0,0,0,0,0,0,\n";  // header: field 3 is the start shape
    int record = 0;
    for (const auto& s : lv.shapes) {
        const Bounds b = BoundsOf(vars[static_cast<size_t>(s.variant)].shape.cells);
        const int offX = (kBoxX - b.W() + 1) / 2, offZ = (kBoxZ - b.D() + 1) / 2;
        out << Record({0, record, s.gx0 - offX + 50, s.gy, s.gz0 - offZ + 50, 0, 0, 0, 0, 0, 0}, "1") << ",\n";
        ++record;
    }
    for (const auto& d : lv.decorations)
        out << Record({0, d.index, d.x, d.y, d.z, d.sx, d.sy, d.sz, d.rx, d.ry, d.rz},
                      std::string("8").append(std::to_string(d.kind)))
            << ",\n";
    out << "9,0,0,0,0,0,0,0,0,0,0,0\n";
    return out.str();
}

std::string ShapeText(const Level& lv) {
    std::string out;
    for (const auto& s : lv.shapes) out += PatternText(PlayableVariants()[static_cast<size_t>(s.variant)].shape);
    return out;
}

int WriteAllLevels(const std::filesystem::path& root, std::ostream& log) {
    namespace fs = std::filesystem;
    const auto& vars = PlayableVariants();
    const auto& lib = MotifLibrary();
    std::ostringstream table;
    std::map<int, std::vector<int>> tilesPerTheme;
    std::set<int> motifsUsed;
    int written = 0;
    for (int t = 0; t < kThemeCount; ++t) {
        const fs::path base = root / "LevelTab" / ("Themes" + std::to_string(t));
        fs::create_directories(base / "Level");
        fs::create_directories(base / "Shape");
        table << "\n## Theme " << t
              << "\n\n| # | Level | Tiles | Shapes | Layers | Motifs |\n|---|---|---|---|---|---|\n";
        const auto names = ThemeNames(t);
        for (int pos = 0; pos < static_cast<int>(names.size()); ++pos) {
            const Level lv = PlanLevel(t, pos);
            const std::string lt = LevelText(lv), st = ShapeText(lv);
            std::ofstream(base / "Level" / (lv.name + "_level.txt"), std::ios::binary) << lt;
            std::ofstream(base / "Shape" / (lv.name + "_shape.txt"), std::ios::binary) << st;
            ++written;
            int layers = 0;
            std::string motifs;
            for (const auto& s : lv.shapes) {
                const Variant& v = vars[static_cast<size_t>(s.variant)];
                layers = std::max(layers, v.layers);
                motifsUsed.insert(v.motif);
                if (!motifs.empty()) motifs.append(", ");
                motifs.append(lib[static_cast<size_t>(v.motif)].name).append(" ").append(std::to_string(v.tiles));
            }
            tilesPerTheme[t].push_back(lv.Tiles());
            table << "| " << t + 1 << "-" << pos + 1 << " | " << lv.name << " | " << lv.Tiles() << " | "
                  << lv.shapes.size() << " | " << layers << " | " << motifs << " |\n";
        }
    }
    std::ofstream readme(root / "LevelTab" / "README.md", std::ios::binary);
    readme << "# Levels\n\nGenerated by `tools/levelgen` (`levelgen --out assets/Resources`); do not edit by hand.\n"
           << "Check them with `levelgen --check assets/Resources`.\n\n"
           << "Each level text lists its shape records first (pattern number = record number), then the\n"
           << "background offset and the scenery, and closes with a full 12-field end record. Each shape\n"
           << "pattern writes every layer with all its rows and closes every layer, the last one too,\n"
           << "with a layer break. Shapes stand at least three cells apart so that no tile of one shape\n"
           << "blocks a tile of another.\n\n"
           << "Levels are numbered as players see them (theme-level, 1-based). Motifs show their tile counts.\n\n"
           << "| Theme | Levels | Min tiles | Median tiles | Max tiles |\n|---|---|---|---|---|\n";
    for (auto& [t, v] : tilesPerTheme) {
        std::vector<int> s = v;
        std::sort(s.begin(), s.end());
        readme << "| " << t << " | " << s.size() << " | " << s.front() << " | " << s[s.size() / 2] << " | " << s.back()
               << " |\n";
        log << "theme " << t << ": min " << s.front() << " median " << s[s.size() / 2] << " max " << s.back() << "\n";
    }
    readme << "\n" << motifsUsed.size() << " of " << lib.size() << " motifs are in use.\n" << table.str();
    log << "wrote " << written << " levels, " << motifsUsed.size() << " motifs in use of " << lib.size() << "\n";
    return written;
}

}  // namespace levelgen
