// The first view of shipped levels as a player gets it without touching the camera: how much of the play area
// the current shape fills after the introduction, and how many of its free tiles something else hides.
// TESSERA_FRAMING_ALL=1 measures every level (make framing); otherwise every fifth level of each theme, and every
// fifteenth in the slower sanitizer build.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

#include "board/TableName.h"
#include "play/OccluderFade.h"
#include "play/ShapeFraming.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

struct Size {
    int w, h;
};
// Two upright and two wide windows, because the same shape is limited by the width in one and by
// the height in the other.
constexpr Size kSizes[] = {{720, 1280}, {1080, 2340}, {1280, 720}, {1920, 1080}};

// Shares from 0 to 1. Both hidden shares stay 0 when the shape has no free tile.
struct View {
    float fill = 0;
    float hiddenRaw = 0;    // share of free tiles behind scenery or other shapes
    float hiddenShown = 0;  // the same, leaving out what is drawn faded
};

// Reads six numbers and skips the second and third: MJ:2:7:1:4:0:3 gives shape 2 and cell 4, 0, 3.
// On false the outputs are left unset, so callers must not read them.
bool ParseCell(const std::string& name, int& shape, int& x, int& y, int& z) {
    int f[7];
    if (std::sscanf(name.c_str(), "MJ:%d:%d:%d:%d:%d:%d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]) != 6) return false;
    shape = f[0];
    x = f[3];
    y = f[4];
    z = f[5];
    return true;
}

// Sorts the live, active objects below g into tiles and scenery. A tile ends the descent, and an
// inactive object drops its whole subtree. The flag is handed down, so a mesh deep inside a
// scenery group still counts as scenery.
void Walk(GameObject* g, std::vector<GameObject*>& tiles, std::vector<GameObject*>& scenery, bool underScenery) {
    if (!g->Alive() || !g->activeSelf()) return;
    if (g->name.rfind("MJ:", 0) == 0) {
        tiles.push_back(g);
        return;
    }
    bool sc = underScenery || g->name == "DecoraGroup" || g->name == "BackGroundGroup";
    if (sc && g->GetComponent<MeshRenderer>()) scenery.push_back(g);
    for (int i = 0; i < g->transform().childCount(); ++i)
        Walk(g->transform().GetChild(i)->gameObject(), tiles, scenery, sc);
}

class Framing : public PlayTest {
protected:
    // Opens the level in a window of size s, waits until the first view has settled and measures
    // it. The scene is left running, which the shape switch test relies on.
    View Measure(int theme, int level, Size s) {
        SetUp();
        // Set before the scene loads, so that it starts with this window size.
        Device::SetScreenSize(s.w, s.h);
        Game().choice.theme = theme;
        Game().choice.level = level;
        EXPECT_TRUE(Engine::Get().LoadSceneNow("MainGame" + std::to_string(theme)));
        BindScene();
        // At 60 frames a second, as the game runs: the introduction's turn (per frame) decides the side seen.
        for (int i = 0; i < 1800 && !(play->PlayStarted && !play->BusyTime.Waiting()); ++i) Frame();
        Seconds(1.5f);  // the rig settles
        View v;
        const int current = ShapeInPlay();
        PlayArea area{float(s.w), float(s.h), play->HudEdge.y};
        v.fill = MeasuredFill(*Cam(), ShapeCorners(current), area);

        std::vector<GameObject*> tiles, scenery;
        for (auto& r : Engine::Get().Roots()) Walk(r.get(), tiles, scenery, false);
        // The cells of all shapes go into one set, so a neighbour from another shape blocks a tile
        // as well.
        std::set<std::tuple<int, int, int>> cells;
        for (GameObject* t : tiles) {
            int sh, x, y, z;
            if (ParseCell(t->name, sh, x, y, z)) cells.insert({x, y, z});
        }
        auto occ = [&](int x, int y, int z) { return cells.count({x, y, z}) > 0; };
        OccluderFade* fade = nullptr;
        for (auto& r : Engine::Get().Roots())
            if (!fade) fade = r->GetComponentInChildren<OccluderFade>();
        Vec3 eye = Cam()->transform().position();
        int free = 0, raw = 0, shown = 0;
        for (GameObject* t : tiles) {
            int sh, x, y, z;
            if (!ParseCell(t->name, sh, x, y, z) || sh != current) continue;
            // A tile is not free when both neighbours along x or both along z are present. The
            // tile at 2, 0, 1 is blocked by 1, 0, 1 and 3, 0, 1 together, but not by one of them
            // alone; neighbours in y do not matter.
            if ((occ(x - 1, y, z) && occ(x + 1, y, z)) || (occ(x, y, z - 1) && occ(x, y, z + 1))) continue;
            ++free;
            // The sight line stops 3 % short of the tile's centre: from 10 units away it ends
            // after 9.7, so things at or behind the centre are not counted as hiding it.
            Vec3 aim = Lerp(eye, t->transform().position(), 0.97f);
            bool hitRaw = false, hitShown = false;
            auto test = [&](GameObject* g, const Mat4& toLocal, Vec3 lo, Vec3 hi) {
                if (!OccluderFade::SegmentHitsBox(toLocal, lo, hi, eye, aim)) return;
                hitRaw = true;
                // Without a fade component each hit counts as shown. A shown hit is also a raw
                // one, so hiddenShown cannot exceed hiddenRaw.
                if (!(fade && fade->Faded(g))) hitShown = true;
            };
            for (GameObject* o : tiles) {
                int osh, ox, oy, oz;
                // Tiles of the current shape are left out: the measure is about what other things
                // hide.
                if (!ParseCell(o->name, osh, ox, oy, oz) || osh == current) continue;
                Vec3 p = o->transform().position();
                // The box is already in world space, hence the identity matrix; it is 0.8 wide
                // around the tile's centre.
                test(o, Mat4::Identity(), p - Vec3{0.4f, 0.4f, 0.4f}, p + Vec3{0.4f, 0.4f, 0.4f});
            }
            for (GameObject* g : scenery) {
                auto* r = g->GetComponent<MeshRenderer>();
                if (!r || !r->mesh || r->mesh->vertices.empty()) continue;
                // These bounds are in the mesh's own space, so the test below takes the sight line
                // there with the object's matrix, which also handles turned scenery.
                Vec3 lo = r->mesh->vertices[0], hi = lo;
                for (const Vec3& q : r->mesh->vertices) {
                    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
                    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
                }
                Vec3 sc = g->transform().lossyScale();
                // The ground, the hills and the sky stand under and around everything: not in the way.
                if (std::max({(hi.x - lo.x) * sc.x, (hi.y - lo.y) * sc.y, (hi.z - lo.z) * sc.z}) > 40) continue;
                test(g, g->transform().WorldToLocalMatrix(), lo, hi);
            }
            // Adds 0 or 1, so a tile behind several objects still counts once.
            raw += hitRaw;
            shown += hitShown;
        }
        if (free > 0) {
            v.hiddenRaw = float(raw) / float(free);
            v.hiddenShown = float(shown) / float(free);
        }
        return v;
    }
};

struct Summary {
    std::vector<float> values;
    void Add(float v) { values.push_back(v); }
    std::string Text() {
        if (values.empty()) return "-";
        // Sorts the values in place to read minimum, median and maximum by position. With an even
        // number the upper middle one is taken: index 2 of four.
        std::sort(values.begin(), values.end());
        char buf[96];
        std::snprintf(buf, sizeof buf, "%5.1f %% / %5.1f %% / %5.1f %%", double(values.front() * 100),
                      double(values[values.size() / 2] * 100), double(values.back() * 100));
        return buf;
    }
};

TEST_F(Framing, FirstViewOfShippedLevelsFillsThePlayAreaAndNothingHidesTheShape) {
    RegisterGame();
    const bool all = std::getenv("TESSERA_FRAMING_ALL") != nullptr;
#if defined(__SANITIZE_ADDRESS__)
    const int step = all ? 1 : 15;
#else
    const int step = all ? 1 : 5;
#endif
    Summary fill, raw, shown;
    int views = 0, inRange = 0;
    std::printf("%-6s %-10s %7s %9s %9s\n", "level", "size", "fill", "hidden", "hidden*");
    for (int theme = 0; theme < 4; ++theme) {
        int count = TableName::LevelCount(theme);
        for (int level = 0; level < count; level += step) {
            for (Size s : kSizes) {
                View v = Measure(theme, level, s);
                std::printf("%d-%-4d %4dx%-5d %6.1f%% %8.1f%% %8.1f%%\n", theme + 1, level + 1, s.w, s.h,
                            double(v.fill * 100), double(v.hiddenRaw * 100), double(v.hiddenShown * 100));
                fill.Add(v.fill);
                raw.Add(v.hiddenRaw);
                shown.Add(v.hiddenShown);
                // Long shapes seen end-on in a tall window fill less: turned they must still fit across.
                EXPECT_GE(v.fill, 0.35f) << theme + 1 << "-" << level + 1 << " at " << s.w << "x" << s.h;
                EXPECT_LE(v.fill, 0.85f) << theme + 1 << "-" << level + 1 << " at " << s.w << "x" << s.h;
                views += 1;
                // Counts the views in the narrower range; single views may go down to 35 %, but
                // nearly all must reach 50 %.
                inRange += v.fill >= 0.5f && v.fill <= 0.85f;
                // Only the share left after fading must be zero; the raw share is just printed.
                EXPECT_EQ(v.hiddenShown, 0.0f) << theme + 1 << "-" << level + 1 << " at " << s.w << "x" << s.h;
            }
        }
    }
    std::printf("%d of %d views fill 50-85 %% of the play area\n", inRange, views);
    // Whole-number division rounds the demand down: 50 views need 47 in range.
    EXPECT_GE(inRange, views * 95 / 100);
    std::printf("min / median / max  fill %s  hidden %s  hidden* (after fading) %s\n", fill.Text().c_str(),
                raw.Text().c_str(), shown.Text().c_str());
}

// A tap on a tile of another shape switches to it; the camera glides in on the new shape and frames it.
TEST_F(Framing, AShapeSwitchFramesTheNewShape) {
    RegisterGame();
    for (int theme = 0; theme < 4; ++theme) {
        const int level = TableName::LevelCount(theme) - 1;  // the largest levels, with many shapes
        for (Size s : kSizes) {
            // Called for its effect, not its result: it leaves the level open with the camera at
            // rest.
            Measure(theme, level, s);
            const int before = ShapeInPlay();
            // The nearest tile of another shape that the pointer can reach.
            GameObject* target = nullptr;
            Vec2 at;
            std::vector<GameObject*> tiles, scenery;
            for (auto& r : Engine::Get().Roots()) Walk(r.get(), tiles, scenery, false);
            float best = 1e30f;
            for (GameObject* t : tiles) {
                int sh, x, y, z;
                if (!ParseCell(t->name, sh, x, y, z) || sh == before) continue;
                Vec3 p = Cam()->WorldToScreenPoint(t->transform().position());
                // Drops tiles behind the camera, within 5 pixels of the window's edges, or above
                // the lower edge of the HUD.
                if (p.z <= 0 || p.x < 5 || p.x > float(s.w) - 5 || p.y < 5 || p.y > play->HudEdge.y - 5) continue;
                RaycastHit hit;
                // The ray must meet this very tile first, otherwise the tap would land on whatever
                // stands in front of it.
                if (!Physics::Raycast(Cam()->ScreenPointToRay({p.x, p.y}), hit, 1000) || hit.gameObject() != t)
                    continue;
                if (p.z < best) {
                    best = p.z;
                    target = t;
                    at = {p.x, p.y};
                }
            }
            ASSERT_NE(target, nullptr) << theme + 1 << "-" << level + 1;
            Tap(at);
            Seconds(2.5f);
            ASSERT_NE(ShapeInPlay(), before);
            PlayArea area{float(s.w), float(s.h), play->HudEdge.y};
            float fill = MeasuredFill(*Cam(), ShapeCorners(ShapeInPlay()), area);
            std::printf("switch %d-%d %dx%d shape %d -> %d fill %.1f%%\n", theme + 1, level + 1, s.w, s.h, before,
                        ShapeInPlay(), double(fill * 100));
            // Stricter than the first view's floor of 35 %: after a switch each view must fill at
            // least half.
            EXPECT_GE(fill, 0.5f) << theme + 1 << "-" << level + 1 << " at " << s.w << "x" << s.h;
            EXPECT_LE(fill, 0.85f) << theme + 1 << "-" << level + 1 << " at " << s.w << "x" << s.h;
        }
    }
}

}  // namespace
}  // namespace tessera::testing
