#include "play/CameraDistanceKeeper.h"

#include <algorithm>
#include <cstring>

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
    return gNoClipTag && g->tag() == *gNoClipTag && g->GetComponent<Rigidbody>();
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
    if (Cam) OriginalDist = Length(Cam->transform().localPosition());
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
    // The probe walks every collider; while neither the ray nor anything in the scene changed (no placement,
    // no object switched, no component added, removed or switched), its last answer stands.
    const SceneStamps world{Transform::PlacementStamp(), GameObject::HierarchyStamp(), Component::StateStamp()};
    Vec3 probeFrom = ray.origin;
    bool same = probeValid_ && world == probeWorld_ && std::memcmp(&probeFrom, &probeFrom_, sizeof probeFrom) == 0 &&
                std::memcmp(&fwd, &probeFwd_, sizeof fwd) == 0 && SphereCastRadius == probeRadius_ &&
                OriginalDist == probeLength_ && DontClipTag == probeTag_;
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
        probeTag_ = DontClipTag;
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
    Cam->transform().SetLocalPosition({0, 0, -CurrentDist});
}

}  // namespace tessera
