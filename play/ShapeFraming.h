#pragma once
// How the play camera frames the shape being played: the lens for the window (field of view and the shift that
// centres the picture on the play area below the strip), and the distance at which the shape fills that area.

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tessera {

class Camera;

// The part of the window where tiles can be picked: the whole width, from the bottom edge up to `limitY` pixels.
struct PlayArea {
    float width = 1, height = 1;  // the window, pixels
    float limitY = 1;             // top of the play area, pixels from the bottom
};

struct Lens {
    float fieldOfView = 45;  // vertical, degrees
    Vec2 shift{};            // Camera::lensShift
};

// The angle the play area's shorter side spans, so portrait and landscape windows frame alike.
inline constexpr float kPlayViewAngle = 44;
Lens LensFor(const PlayArea& area, float viewAngle = kPlayViewAngle);

// The camera's orientation about its pivot: tilt (positive looks down) and yaw, degrees.
struct Orbit {
    float tilt = 35, yaw = 0;
};

// The shape being played: the board's current shape, or before the board has settled it, the one it deals first.
int ShapeInPlay();
// Corners of every tile of one shape, where the tiles stand once their fly-in is over.
std::vector<Vec3> ShapeCorners(int shape);
// All tiles of one shape ("MJ:" + shape + ...), active or not yet arrived.
std::vector<GameObject*> ShapeTiles(int shape);
// Where a tile stands once its fly-in has ended.
Vec3 RestingPosition(const GameObject* tile);

// The share of the play area's limiting dimension the points cover, seen from `distance` behind the pivot; a point
// at or behind the camera gives a large value.
float FillFrom(const std::vector<Vec3>& points, Vec3 pivot, Orbit o, float distance, const Lens& lens,
               const PlayArea& area);
// The distance behind the pivot at which the points cover `fill` of the play area, seen from that orbit.
float FramingDistanceAt(const std::vector<Vec3>& points, Vec3 pivot, Orbit o, const Lens& lens, const PlayArea& area,
                        float fill);
// The distance behind the pivot at which the points cover `fill` of the play area from the worst of the yaws
// around the shape (so turning the camera never pushes the shape out of the area).
float FramingDistance(const std::vector<Vec3>& points, Vec3 pivot, float tilt, const Lens& lens, const PlayArea& area,
                      float fill);

// What the camera shows of points, measured with a real camera: the share of the play area's limiting dimension.
float MeasuredFill(const Camera& cam, const std::vector<Vec3>& points, const PlayArea& area);

}  // namespace tessera
