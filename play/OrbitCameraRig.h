#pragma once
// Turns the camera rig from two global inputs (yaw on the rig, pitch on its pivot child) and makes the rig
// follow its target, so the camera centres on the shape being played.

#include "platform/Object.h"

namespace tessera {

class OrbitCameraRig : public Cloneable<OrbitCameraRig, Behaviour> {
public:
    // Degrees per frame before the turn speed is applied. Nothing here resets them.

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // One step of the follow: the rig moves towards the target by move speed x dt.
    void FollowTarget(float dt);

    float MoveSpeed = 1.0f;
    float TurnSpeed = 1.5f;
    float TurnSmoothing = 0.1f;  // 0 or less: rotations are set at once
    float TiltMax = 75;
    float TiltMin = 45;
    float LookAngle = 0;
    float TiltAngle = 0;
    Vec3 PivotEulers{};
    Ref<GameObject> Target;  // none: the object tagged "Player"
    Ref<GameObject> Pivot;   // none: the rig's first child
};

}  // namespace tessera
