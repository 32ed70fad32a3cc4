/*
 * Answers ray and sphere queries against box colliders and moves rigid bodies. Each query takes
 * its ray or centre into a box's local space, where the box is axis-aligned, and reports in world
 * units. Raycast and SphereCast share one loop that keeps the nearest hit, while CheckSphere stops
 * at the first overlap that counts. Step works apart from these: it integrates forces and does not
 * consult the colliders.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace tessera {

Vec3 Physics::gravity{0, -9.81f, 0};

namespace {
bool Usable(BoxCollider* c, bool hitTriggers) {
    if (!c->Alive() || !c->enabled()) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    return c->gameObject()->activeInHierarchy();
}

// Slab test of a ray (in the box's local space, parameter in world units) against a box grown by pad on each axis.
bool RayBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float maxT, float* tOut, int* axisOut, float* signOut) {
    float tmin = -1e30f, tmax = 1e30f;
    int axis = 0;
    float sign = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this slab can't cross its faces, so it misses unless it starts between
        // them; this also avoids dividing by nearly zero.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a];
        float t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last decides the face hit, and its normal points against the ray. A ray
        // from 0 along +x to a box spanning 2 to 4 gives t = 2, axis 0, sign -1.
        if (t1 > tmin) {
            tmin = t1;
            axis = a;
            sign = d[a] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0 || tmin > maxT) return false;  // a ray starting inside a box does not hit it
    *tOut = tmin;
    *axisOut = axis;
    *signOut = sign;
    return true;
}

bool Cast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    bool any = false;
    float best = maxDistance;
    for (BoxCollider* c : Engine::Get().Colliders()) {
        if (!Usable(c, hitTriggers)) continue;
        Mat4 m = c->transform().WorldMatrix();
        Mat4 inv = c->transform().WorldToLocalMatrix();
        Vec3 lo = inv.MultiplyPoint3x4(ray.origin);
        // Left unnormalised so that t stays a world distance: at scale 2 a unit direction becomes
        // 0.5, and a face 1 local unit away is reached at t = 2.
        Vec3 ld = inv.MultiplyVector(ray.direction);
        Vec3 half = c->size() * 0.5f;
        Vec3 pad{};
        if (radius > 0) {
            for (int a = 0; a < 3; ++a) {
                // The length of a matrix column is the world scale of that axis, so radius 0.5 at
                // scale 2 pads by 0.25 local units.
                Vec3 col{m.At(0, a), m.At(1, a), m.At(2, a)};
                float s = Length(col);
                pad[a] = s > 1e-9f ? radius / s : 0;
            }
        }
        // The absolute values keep bmin below bmax when a size is negative.
        Vec3 bmin = c->center() - Vec3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)} - pad;
        Vec3 bmax = c->center() + Vec3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)} + pad;
        float t;
        int axis;
        float sign;
        if (!RayBox(lo, ld, bmin, bmax, best, &t, &axis, &sign)) continue;
        // RayBox accepts t equal to best, so a tie keeps the earlier collider, yet a first hit
        // exactly at maxDistance still counts.
        if (any && t >= best) continue;
        any = true;
        best = t;
        hit.collider = c;
        hit.distance = t;
        // For a sphere cast this is the sphere's centre at contact, not a point on the box.
        hit.point = ray.GetPoint(t);
        Vec3 ln{};
        ln[axis] = sign;
        hit.normal = Normalize(inv.Inverse().MultiplyVector(ln));
    }
    return any;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    Ray r{ray.origin, Normalize(ray.direction)};
    return Cast(r, 0, hit, maxDistance, hitTriggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    Ray r{ray.origin, Normalize(ray.direction)};
    return Cast(r, radius, hit, maxDistance, hitTriggers);
}

bool Physics::CheckSphere(Vec3 center, float radius, bool hitTriggers, bool (*ignore)(BoxCollider*)) {
    for (BoxCollider* c : Engine::Get().Colliders()) {
        if (!Usable(c, hitTriggers)) continue;
        Mat4 m = c->transform().WorldMatrix();
        Vec3 lc = c->transform().WorldToLocalMatrix().MultiplyPoint3x4(center);
        Vec3 half = c->size() * 0.5f;
        Vec3 q;
        for (int a = 0; a < 3; ++a) {
            float h = std::fabs(half[a]);
            // Clamping gives the box point nearest the centre. A centre inside the box yields
            // itself, hence distance 0 and an overlap.
            q[a] = Clamp(lc[a], c->center()[a] - h, c->center()[a] + h);
        }
        // The ignore test can cost more than the overlap test, so it only asks about colliders that overlap.
        if (Distance(m.MultiplyPoint3x4(q), center) <= radius && !(ignore && ignore(c))) return true;
    }
    return false;
}

void Physics::Step(float dt) {
    if (dt <= 0) return;
    for (Rigidbody* rb : Engine::Get().Bodies()) {
        if (!rb->Alive() || rb->isKinematic || !rb->enabled()) continue;
        GameObject* g = rb->gameObject();
        if (!g->activeInHierarchy()) continue;
        Vec3 f{};
        for (auto& comp : g->Components())
            if (auto* cf = dynamic_cast<ConstantForce*>(comp.get()))
                if (cf->Alive() && cf->enabled()) f += cf->force + g->transform().rotation() * cf->relativeForce;
        float mass = rb->mass > 1e-6f ? rb->mass : 1e-6f;
        // Gravity is added after the division by mass, so heavy and light bodies fall alike.
        Vec3 a = f / mass + (rb->useGravity ? gravity : Vec3{});
        rb->velocity += a * dt;
        // Dividing keeps the factor between 0 and 1, so a long step can't reverse the velocity:
        // drag 2 over 0.5 s halves it.
        if (rb->drag > 0) rb->velocity *= 1.0f / (1.0f + rb->drag * dt);
        g->transform().SetPosition(g->transform().position() + rb->velocity * dt);
    }
}

}  // namespace tessera
