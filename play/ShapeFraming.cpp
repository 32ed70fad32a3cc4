/*
 * Turns a shape's tiles into a cloud of corner points and searches for the camera distance at
 * which that cloud covers a wanted share of the play area. ShapeTiles finds the tiles in the scene
 * and ShapeCorners makes the points; FillFrom measures them for one trial distance, and the two
 * framing functions search with it. The lens and the play area must belong together, since the
 * measure uses both. Scene and game state are only read here.
 */
#include "play/ShapeFraming.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/PathFollower.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "state/GameState.h"

namespace tessera {

int ShapeInPlay() {
    // A negative currentShape means that none is set yet.
    const BoardShared& b = Game().board;
    return b.currentShape >= 0 ? b.currentShape : b.touchedShape;
}

// In a 1600 x 1000 window with limitY 800, the 800 pixels of height are the shorter side and span
// the 44 degrees. The whole viewport is 1.25 times as tall, so the field of view becomes about
// 53.6 degrees, and the vertical shift is 0.8 - 1 = -0.2.
Lens LensFor(const PlayArea& area, float viewAngle) {
    float w = std::max(1.0f, area.width), h = std::max(1.0f, area.height);
    float l = std::clamp(area.limitY, 1.0f, h);
    float half = std::tan(viewAngle * 0.5f * kDeg2Rad);
    // tan of half the vertical angle of the whole viewport.
    float th = l <= w ? half * h / l : half * h / w;
    Lens lens;
    lens.fieldOfView = 2 * std::atan(th) * kRad2Deg;
    // The point straight ahead lands in the middle of the play area.
    lens.shift = {0, l / h - 1};
    return lens;
}

namespace {
bool IsTileOf(const std::string& name, const std::string& prefix) {
    // The name must be longer than the prefix, so an object named just "MJ:1:" is no tile, but its
    // children are still searched.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

void Collect(GameObject* g, const std::string& prefix, std::vector<GameObject*>& out) {
    if (!g->Alive()) return;
    if (IsTileOf(g->name, prefix)) {
        out.push_back(g);
        return;  // tiles carry no tiles
    }
    for (int i = 0; i < g->transform().childCount(); ++i)
        Collect(g->transform().GetChild(i)->gameObject(), prefix, out);
}
}  // namespace

std::vector<GameObject*> ShapeTiles(int shape) {
    std::vector<GameObject*> out;
    if (shape < 0) return out;
    // The closing colon keeps shape 1 from matching the tiles of shape 12.
    const std::string prefix = "MJ:" + std::to_string(shape) + ":";
    for (auto& r : Engine::Get().Roots())
        if (r->activeSelf()) Collect(r.get(), prefix, out);
    return out;
}

Vec3 RestingPosition(const GameObject* tile) {
    // A tile in flight is framed where it will land, so the distance does not change while tiles
    // arrive.
    if (const auto* f = tile->GetComponent<PathFollower>())
        if (f->StartFlag() != 0 && f->path) return f->OrgPos;
    return tile->transform().position();
}

std::vector<Vec3> ShapeCorners(int shape) {
    std::vector<Vec3> out;
    for (GameObject* t : ShapeTiles(shape)) {
        Vec3 c = RestingPosition(t);
        Vec3 s = t->transform().lossyScale();
        Vec3 half{0.4f * s.x, 0.4f * s.y, 0.4f * s.z};
        if (const auto* box = t->GetComponent<BoxCollider>())
            half = {box->size().x * 0.5f * s.x, box->size().y * 0.5f * s.y, box->size().z * 0.5f * s.z};
        // The three bits of k choose the signs: k = 5 gives +x, -y, +z. The offsets run along the
        // world axes.
        for (int k = 0; k < 8; ++k)
            out.push_back(c + Vec3{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z});
    }
    return out;
}

namespace {
// Extent in normalised device units of the points seen through the lens; false when a point is not in front.
bool Extent(const std::vector<Vec3>& points, Vec3 eye, Quat rot, float th, float aspect, float& wx, float& wy) {
    Quat toLocal = rot.Inverse();
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Vec3& p : points) {
        Vec3 v = toLocal * (p - eye);
        // Dividing by a depth near or below zero would give huge or mirrored coordinates, so one
        // such point rejects the whole view.
        if (v.z <= 0.05f) return false;
        float x = v.x / (v.z * th * aspect), y = v.y / (v.z * th);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    wx = x1 - x0;
    wy = y1 - y0;
    return true;
}

// The tighter dimension decides. With l / h = 0.8, an extent of 1 by 1.2 fills 0.5 of the width
// and 0.75 of the height, so the result is 0.75.
float FillOfExtent(float wx, float wy, const PlayArea& area) {
    float h = std::max(1.0f, area.height);
    float l = std::clamp(area.limitY, 1.0f, h);
    // The play area is 2 units wide and 2 l / h units tall in device units.
    return std::max(wx / 2, wy / (2 * l / h));
}
}  // namespace

float FillFrom(const std::vector<Vec3>& points, Vec3 pivot, Orbit o, float distance, const Lens& lens,
               const PlayArea& area) {
    if (points.empty()) return 0;
    // The lens shift plays no part: it moves all points alike and leaves their extent unchanged.
    Quat rot = Quat::Euler(o.tilt, o.yaw, 0);
    Vec3 eye = pivot - (rot * Vec3{0, 0, 1}) * distance;
    float th = std::tan(lens.fieldOfView * 0.5f * kDeg2Rad);
    float aspect = std::max(1.0f, area.width) / std::max(1.0f, area.height);
    float wx = 0, wy = 0;
    // The large value reads as "too close" in the search, which then backs the camera off.
    if (!Extent(points, eye, rot, th, aspect, wx, wy)) return 1e6f;
    return FillOfExtent(wx, wy, area);
}

float FramingDistanceAt(const std::vector<Vec3>& points, Vec3 pivot, Orbit o, const Lens& lens, const PlayArea& area,
                        float fill) {
    if (points.empty() || fill <= 0) return 0;
    // The fill falls as the camera backs off; halve the bracket until it is tight.
    float lo = 0.5f, hi = 2000;
    for (int i = 0; i < 40; ++i) {
        float mid = 0.5f * (lo + hi);
        if (FillFrom(points, pivot, o, mid, lens, area) > fill)
            lo = mid;
        else
            hi = mid;
    }
    // The upper end is the side where the points fit. It stays 2000 if they are too large at every
    // distance tried.
    return hi;
}

float FramingDistance(const std::vector<Vec3>& points, Vec3 pivot, float tilt, const Lens& lens, const PlayArea& area,
                      float fill) {
    float worst = 0;
    // Yaws 0 to 330 in steps of 30 degrees. Each one runs a full search of 40 measurements over
    // all points, so this is costly to call every frame.
    for (int k = 0; k < 12; ++k)
        worst = std::max(worst, FramingDistanceAt(points, pivot, {tilt, float(k) * 30.0f}, lens, area, fill));
    return worst;
}

// Works in pixels through the camera's own projection, but scales the result as FillFrom does, so
// the two can be compared.
float MeasuredFill(const Camera& cam, const std::vector<Vec3>& points, const PlayArea& area) {
    if (points.empty()) return 0;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Vec3& p : points) {
        Vec3 s = cam.WorldToScreenPoint(p);
        if (s.z <= 0) return 1e6f;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    float l = std::clamp(area.limitY, 1.0f, std::max(1.0f, area.height));
    return std::max((x1 - x0) / std::max(1.0f, area.width), (y1 - y0) / l);
}

}  // namespace tessera
