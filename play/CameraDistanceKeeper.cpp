#include "play/CameraDistanceKeeper.h"

#include <algorithm>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/Fingerprint.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the goal.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

namespace {
// The probe's ignore callback takes no context, so the tag in use is parked here for the call.
const std::string* gNoClipTag = nullptr;

bool IsNoClip(BoxCollider* c) {
    GameObject* g = c->gameObject();
    // The tag first: it rules out nearly every collider without the component search.
    return gNoClipTag && g->tag == *gNoClipTag && g->GetComponent<Rigidbody>();
}

// Everything the probe's answer depends on besides its ray: which colliders take part, where they are and whether
// they let the camera through. A transform's world stamp changes whenever its placement (or an ancestor's) does.
uint64_t ColliderWorldSignature(const std::string& noClipTag) {
    Fingerprint sum;
    auto mix = [&sum](uint64_t v) { sum.Mix(v); };
    auto bits = [](float f) { return Fingerprint::Bits(f); };
    const auto& colliders = Engine::Get().Colliders();
    mix(colliders.size());
    // Neighbouring colliders mostly share a parent: its stamp is read once for the run of them.
    const Transform* lastParent = nullptr;
    unsigned long long lastParentStamp = 0;
    for (BoxCollider* c : colliders) {
        mix(reinterpret_cast<uintptr_t>(c));
        bool usable = c->Alive() && c->enabled && c->gameObject()->activeInHierarchy();
        mix(usable | (uint64_t(c->isTrigger) << 1));
        if (!usable) continue;
        GameObject* g = c->gameObject();
        const Transform& t = c->transform();
        const Transform* parent = t.parent();
        if (!parent) {
            mix(t.WorldStamp());
        } else {
            if (parent != lastParent) {
                lastParent = parent;
                lastParentStamp = parent->WorldStamp();
            }
            mix(t.WorldStampUnder(lastParentStamp));
        }
        mix(g->tag == noClipTag ? g->Components().size() + 1 : 0);
        for (int a = 0; a < 3; ++a) mix(bits(c->center[a]) << 32 | bits(c->size[a]));
    }
    return sum.value;
}

// Nearest non-trigger hit that is not a no-clip body, stepping past those that are.
bool NearestWall(Ray ray, float radius, float length, float& distance) {
    float travelled = 0;
    for (int i = 0; i < 16 && travelled <= length; ++i) {
        RaycastHit hit;
        bool any = radius > 0 ? Physics::SphereCast(ray, radius, hit, length - travelled, false)
                              : Physics::Raycast(ray, hit, length - travelled, false);
        if (!any) return false;
        if (!IsNoClip(hit.collider)) {
            distance = travelled + hit.distance;
            return true;
        }
        float step = hit.distance + 0.001f;
        travelled += step;
        ray.origin = ray.GetPoint(step);
    }
    return false;
}
}  // namespace

void CameraDistanceKeeper::Awake() {
    if (!Pivot && transform().childCount() > 0) Pivot = transform().GetChild(0)->gameObject();
    if (!Cam && Pivot && Pivot->transform().childCount() > 0) Cam = Pivot->transform().GetChild(0)->gameObject();
    if (Cam) OriginalDist = Length(Cam->transform().localPosition);
    CurrentDist = OriginalDist;
}

void CameraDistanceKeeper::LateUpdate() {
    KeepDistance(Time::deltaTime());
}

void CameraDistanceKeeper::KeepDistance(float dt) {
    if (!Pivot || !Cam) return;
    Transform& pivot = Pivot->transform();
    float goal = OriginalDist;
    Vec3 fwd = pivot.forward();
    Ray ray{pivot.position() + fwd * SphereCastRadius, -fwd};
    float wall = 0;
    bool found;
    // The probe walks every collider; while neither the ray nor any collider changed, its last answer stands.
    uint64_t world = ColliderWorldSignature(DontClipTag);
    Vec3 probeFrom = ray.origin;
    bool same = probeValid_ && world == probeWorld_ && std::memcmp(&probeFrom, &probeFrom_, sizeof probeFrom) == 0 &&
                std::memcmp(&fwd, &probeFwd_, sizeof fwd) == 0 && SphereCastRadius == probeRadius_ &&
                OriginalDist == probeLength_;
    if (same) {
        found = probeFound_;
        wall = probeWall_;
        ray = probeRay_;
    } else {
        gNoClipTag = &DontClipTag;
        if (Physics::CheckSphere(ray.origin, SphereCastRadius, false, IsNoClip)) {
            ray.origin = ray.origin + fwd * SphereCastRadius;
            found = NearestWall(ray, 0, OriginalDist - SphereCastRadius, wall);
        } else {
            found = NearestWall(ray, SphereCastRadius, OriginalDist + SphereCastRadius, wall);
        }
        gNoClipTag = nullptr;
        probeValid_ = true;
        probeWorld_ = world;
        probeFrom_ = probeFrom;
        probeFwd_ = fwd;
        probeRadius_ = SphereCastRadius;
        probeLength_ = OriginalDist;
        probeFound_ = found;
        probeWall_ = wall;
        probeRay_ = ray;
    }
    if (found) {
        Vec3 local = pivot.InverseTransformPoint(ray.GetPoint(wall));
        goal = -local.z;
    }
    Protecting = found;
    CurrentDist = SmoothDamp(CurrentDist, goal, MoveVelocity, CurrentDist > goal ? ClipMoveTime : ReturnTime, dt);
    // The lower bound wins: with a short start distance the camera sits exactly at the global distance.
    CurrentDist = std::max(std::min(CurrentDist, OriginalDist), Game().camera.closestDistance);
    Cam->transform().localPosition = {0, 0, -CurrentDist};
}

}  // namespace tessera
