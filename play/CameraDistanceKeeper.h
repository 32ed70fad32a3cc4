#pragma once
// Places the rig's camera on the pivot's backward axis at the global camera distance and keeps it out of walls.

#include <string>

#include "platform/Object.h"
#include "platform/Physics.h"

namespace tessera {

class CameraDistanceKeeper : public Cloneable<CameraDistanceKeeper, Behaviour> {
public:
    void Awake() override;
    void LateUpdate() override;
    // One placement step of dt seconds.
    void KeepDistance(float dt);

    float ClipMoveTime = 0.05f;
    float ReturnTime = 0.4f;
    float SphereCastRadius = 0.1f;
    std::string DontClipTag = "Player";
    float OriginalDist = 0;  // the camera's distance from the pivot when the scene starts
    float CurrentDist = 0;
    float MoveVelocity = 0;
    bool Protecting = false;
    Ref<GameObject> Pivot;  // none: the rig's first child
    Ref<GameObject> Cam;    // none: the pivot's first child

private:
    // The last probe: what it was asked and what it found.
    struct SceneStamps {
        unsigned long long placement = 0, hierarchy = 0, state = 0;
        bool operator==(const SceneStamps&) const = default;
    };
    bool probeValid_ = false;
    SceneStamps probeWorld_;
    std::string probeTag_;
    Vec3 probeFrom_, probeFwd_;
    float probeRadius_ = 0, probeLength_ = 0;
    bool probeFound_ = false;
    float probeWall_ = 0;
    Ray probeRay_;
};

// Critically damped approach of current to target; velocity carries the rate between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace tessera
