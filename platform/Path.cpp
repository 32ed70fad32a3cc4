/*
 * Turns control points into a dense polyline with running lengths, then finds the point and
 * rotation at a distance along it. Bake has to run after points change, because queries read its
 * table instead. A query rescales its world distance to the table's local units, finds the sample
 * pair around it and maps the result through the object's transform. Const queries still write
 * hint_, where the next search starts.
 */
#include "platform/Path.h"

#include <algorithm>

namespace tessera {

namespace {
// Gives p1 at t = 0 and p2 at t = 1, while p0 and p3 just shape the bend, so neighbouring segments
// meet at their shared control point.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

std::shared_ptr<const PathCurve::Baked> PathCurve::NothingBaked() {
    static const std::shared_ptr<const Baked> none = std::make_shared<Baked>();
    return none;
}

void PathCurve::Bake(int samplesPerSegment) {
    hint_ = 0;
    // Fills a new table rather than the current one, which clones may still be using.
    auto baked = std::make_shared<Baked>();
    std::vector<Vec3>& samples = baked->samples;
    std::vector<float>& cumulative = baked->cumulative;
    // Set before the early return, so a curve left without points drops its former samples.
    baked_ = baked;
    if (points.empty()) return;
    samplesPerSegment = std::max(1, samplesPerSegment);
    samples.push_back(points[0]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        Vec3 p3 = points[std::min(i + 2, points.size() - 1)];
        // Starts at 1 since this segment's start is already in the list: 3 points at 12 samples
        // give 1 + 2 * 12 = 25.
        for (int s = 1; s <= samplesPerSegment; ++s)
            samples.push_back(CatmullRom(p0, p1, p2, p3, float(s) / float(samplesPerSegment)));
    }
    cumulative.push_back(0);
    for (size_t i = 1; i < samples.size(); ++i)
        cumulative.push_back(cumulative.back() + Distance(samples[i - 1], samples[i]));
}

float PathCurve::Length() const {
    if (baked_->cumulative.empty()) return 0;
    // Length in world units: the curve scales with its object.
    return LengthAtScale(gameObject() ? transform().lossyScale() : Vec3::One());
}

float PathCurve::LengthAtScale(Vec3 s) const {
    // Averages the axes, so a scale of (2, 1, 1) counts as about 1.33. The table must not be empty
    // here; callers check first.
    float k = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    return baked_->cumulative.back() * k;
}

Vec3 PathCurve::LocalPointAt(float d, int* segment) const {
    const std::vector<Vec3>& samples = baked_->samples;
    const std::vector<float>& cumulative = baked_->cumulative;
    *segment = 0;
    if (samples.empty()) return {};
    if (samples.size() == 1 || d <= 0) return samples.front();
    if (d >= cumulative.back()) {
        *segment = int(samples.size()) - 2;
        return samples.back();
    }
    // Followers move forward a little each frame, so the sample pair of the last query (or the next) usually holds.
    auto holds = [&](size_t k) {
        return k > 0 && k < cumulative.size() && cumulative[k - 1] <= d && d < cumulative[k];
    };
    size_t i = hint_;
    // A failed first test moves i to the next pair. Here d is above 0 and below the total, so the
    // search stays inside the table: lengths 0, 2, 5 and d = 3 give i = 2, t = 1/3, segment 1.
    if (!holds(i) && !holds(++i))
        i = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), d) - cumulative.begin());
    hint_ = i;
    float a = cumulative[i - 1], b = cumulative[i];
    float t = b > a ? (d - a) / (b - a) : 0;
    *segment = int(i) - 1;
    return Lerp(samples[i - 1], samples[i], t);
}

Vec3 PathCurve::PointAtDistance(float d) const {
    float len = Length();
    // Converts by fraction: 5 along a world length of 20 becomes 2.5 in a table of length 10.
    float local = len > 0 ? Clamp(d, 0, len) / len * (baked_->cumulative.empty() ? 0 : baked_->cumulative.back()) : 0;
    int seg;
    Vec3 p = LocalPointAt(local, &seg);
    return gameObject() ? transform().TransformPoint(p) : p;
}

Quat PathCurve::RotationAtDistance(float d) const {
    if (baked_->samples.size() < 2) return gameObject() ? transform().rotation() : Quat{};
    float len = Length();
    float local = len > 0 ? Clamp(d, 0, len) / len * baked_->cumulative.back() : 0;
    int seg;
    LocalPointAt(local, &seg);
    seg = std::clamp(seg, 0, int(baked_->samples.size()) - 2);
    // Uses the direction of the whole sample pair, so rotation changes in steps at the samples
    // while position is interpolated.
    Vec3 tangent = baked_->samples[size_t(seg) + 1] - baked_->samples[size_t(seg)];
    if (gameObject()) tangent = transform().WorldMatrix().MultiplyVector(tangent);
    return Quat::LookRotation(tangent);
}

void PathCurve::PoseAtDistance(float d, Vec3* point, Quat* rotation) const {
    if (baked_->samples.size() < 2 || !gameObject()) {
        *point = PointAtDistance(d);
        *rotation = RotationAtDistance(d);
        return;
    }
    // The same steps as the two queries, sharing the length and the sample search between them.
    const Transform& t = transform();
    Mat4 m = t.WorldMatrix();
    float len = LengthAtScale(t.lossyScale());
    float local = len > 0 ? Clamp(d, 0, len) / len * baked_->cumulative.back() : 0;
    int seg;
    *point = m.MultiplyPoint3x4(LocalPointAt(local, &seg));
    seg = std::clamp(seg, 0, int(baked_->samples.size()) - 2);
    *rotation = Quat::LookRotation(m.MultiplyVector(baked_->samples[size_t(seg) + 1] - baked_->samples[size_t(seg)]));
}

}  // namespace tessera
