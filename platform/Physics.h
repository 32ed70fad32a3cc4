#pragma once
// Box colliders, ray and sphere queries, and a rigid body with simple integration.

#include "platform/Object.h"

namespace tessera {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class BoxCollider : public Cloneable<BoxCollider> {
public:
    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    bool isTrigger() const { return isTrigger_; }
    void SetCenter(Vec3 c) {
        center_ = c;
        StateChanged();
    }
    void SetSize(Vec3 s) {
        size_ = s;
        StateChanged();
    }
    void SetTrigger(bool on) {
        isTrigger_ = on;
        StateChanged();
    }

protected:
    unsigned EngineRoles() const override { return kColliderRole; }

private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
    bool isTrigger_ = false;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Rigidbody : public Cloneable<Rigidbody> {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    Vec3 velocity{};

protected:
    unsigned EngineRoles() const override { return kBodyRole; }
};

class ConstantForce : public Cloneable<ConstantForce> {
public:
    Vec3 force{};
    Vec3 relativeForce{};  // in the object's own axes
};

struct Physics {
    static Vec3 gravity;
    // Nearest hit of an enabled collider on an active object, within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, bool hitTriggers = true);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = 1e30f,
                           bool hitTriggers = false);
    // Whether any collider overlaps the sphere; ignore, when given, says which colliders do not count.
    static bool CheckSphere(Vec3 center, float radius, bool hitTriggers = false,
                            bool (*ignore)(BoxCollider*) = nullptr);
    // Moves rigid bodies by one step (called by the engine's frame).
    static void Step(float dt);
};

}  // namespace tessera
