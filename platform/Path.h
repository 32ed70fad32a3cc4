#pragma once
// A curve asset (polyline through control points, smoothed) with its length and the point and rotation at a distance.

#include <memory>
#include <vector>

#include "platform/Object.h"

namespace tessera {

class PathCurve : public Cloneable<PathCurve> {
public:
    // Points in the object's local space; the curve moves with its object.
    std::vector<Vec3> points;
    // Rebuilds the sampled curve; call after changing points.
    void Bake(int samplesPerSegment = 12);
    float Length() const;
    // World point and rotation at a distance along the curve, clamped to [0, Length()].
    Vec3 PointAtDistance(float d) const;
    Quat RotationAtDistance(float d) const;
    // Both of the above at once, for followers that need both every frame.
    void PoseAtDistance(float d, Vec3* point, Quat* rotation) const;

private:
    float LengthAtScale(Vec3 worldScale) const;
    Vec3 LocalPointAt(float d, int* segment) const;
    // Shared by clones (every tile's fly-in copies the same curve) until one of them bakes its own.
    struct Baked {
        std::vector<Vec3> samples;
        std::vector<float> cumulative;
    };
    static std::shared_ptr<const Baked> NothingBaked();
    std::shared_ptr<const Baked> baked_ = NothingBaked();
    mutable size_t hint_ = 0;  // sample index the last query found
};

}  // namespace tessera
