#include "platform/Path.h"

#include <algorithm>

namespace tessera {

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

void PathCurve::Bake(int samplesPerSegment) {
    samples_.clear();
    cumulative_.clear();
    hint_ = 0;
    if (points.empty()) return;
    samplesPerSegment = std::max(1, samplesPerSegment);
    samples_.push_back(points[0]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        Vec3 p3 = points[std::min(i + 2, points.size() - 1)];
        for (int s = 1; s <= samplesPerSegment; ++s)
            samples_.push_back(CatmullRom(p0, p1, p2, p3, float(s) / float(samplesPerSegment)));
    }
    cumulative_.push_back(0);
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + Distance(samples_[i - 1], samples_[i]));
}

float PathCurve::Length() const {
    if (cumulative_.empty()) return 0;
    // Length in world units: the curve scales with its object.
    return LengthAtScale(gameObject() ? transform().lossyScale() : Vec3::One());
}

float PathCurve::LengthAtScale(Vec3 s) const {
    float k = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    return cumulative_.back() * k;
}

Vec3 PathCurve::LocalPointAt(float d, int* segment) const {
    *segment = 0;
    if (samples_.empty()) return {};
    if (samples_.size() == 1 || d <= 0) return samples_.front();
    if (d >= cumulative_.back()) {
        *segment = int(samples_.size()) - 2;
        return samples_.back();
    }
    // Followers move forward a little each frame, so the sample pair of the last query usually still holds.
    auto holds = [&](size_t k) { return k > 0 && k < cumulative_.size() && cumulative_[k - 1] <= d && d < cumulative_[k]; };
    size_t i = hint_;
    if (!holds(i) && !holds(++i)) i = size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
    hint_ = i;
    float a = cumulative_[i - 1], b = cumulative_[i];
    float t = b > a ? (d - a) / (b - a) : 0;
    *segment = int(i) - 1;
    return Lerp(samples_[i - 1], samples_[i], t);
}

Vec3 PathCurve::PointAtDistance(float d) const {
    float len = Length();
    float local = len > 0 ? Clamp(d, 0, len) / len * (cumulative_.empty() ? 0 : cumulative_.back()) : 0;
    int seg;
    Vec3 p = LocalPointAt(local, &seg);
    return gameObject() ? transform().TransformPoint(p) : p;
}

Quat PathCurve::RotationAtDistance(float d) const {
    if (samples_.size() < 2) return gameObject() ? transform().rotation() : Quat{};
    float len = Length();
    float local = len > 0 ? Clamp(d, 0, len) / len * cumulative_.back() : 0;
    int seg;
    LocalPointAt(local, &seg);
    seg = std::clamp(seg, 0, int(samples_.size()) - 2);
    Vec3 tangent = samples_[size_t(seg) + 1] - samples_[size_t(seg)];
    if (gameObject()) tangent = transform().WorldMatrix().MultiplyVector(tangent);
    return Quat::LookRotation(tangent);
}

void PathCurve::PoseAtDistance(float d, Vec3* point, Quat* rotation) const {
    if (samples_.size() < 2 || !gameObject()) {
        *point = PointAtDistance(d);
        *rotation = RotationAtDistance(d);
        return;
    }
    // The same steps as the two queries, with the transform read once.
    const Transform& t = transform();
    Mat4 m = t.WorldMatrix();
    float len = LengthAtScale(t.lossyScale());
    float local = len > 0 ? Clamp(d, 0, len) / len * cumulative_.back() : 0;
    int seg;
    *point = m.MultiplyPoint3x4(LocalPointAt(local, &seg));
    seg = std::clamp(seg, 0, int(samples_.size()) - 2);
    *rotation = Quat::LookRotation(m.MultiplyVector(samples_[size_t(seg) + 1] - samples_[size_t(seg)]));
}

}  // namespace tessera
