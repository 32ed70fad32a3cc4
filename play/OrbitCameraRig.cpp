/*
 * Adds the turn and tilt inputs to two goal angles and eases the rig and its pivot towards them in
 * Update. LateUpdate then moves the rig towards its target. Both stop while the time scale is zero
 * or less.
 */
#include "play/OrbitCameraRig.h"

#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

void OrbitCameraRig::Awake() {
    if (!Pivot && transform().childCount() > 0) Pivot = transform().GetChild(0)->gameObject();
    // The y and z angles are kept because Update replaces only the tilt.
    if (Pivot) PivotEulers = Pivot->transform().localEulerAngles();
    if (!Target) {
        auto players = GameObject::FindGameObjectsWithTag("Player");
        if (!players.empty()) Target = players.front();
    }
}

void OrbitCameraRig::Update() {
    if (Time::timeScale() <= 0) return;
    float dt = Time::deltaTime();
    LookAngle += Game().camera.turnInput * TurnSpeed;
    Quat rigGoal = Quat::Euler(0, LookAngle, 0);
    TiltAngle -= Game().camera.tiltInput * TurnSpeed;
    // TiltMin is given as a positive amount below level: 45 and 75 allow -45 to 75.
    TiltAngle = Clamp(TiltAngle, -TiltMin, TiltMax);
    Quat pivotGoal = Quat::Euler(TiltAngle, PivotEulers.y, PivotEulers.z);
    Transform* pivot = Pivot ? &Pivot->transform() : nullptr;
    if (TurnSmoothing <= 0) {
        if (pivot) pivot->SetLocalRotation(pivotGoal);
        transform().SetLocalRotation(rigGoal);
    } else {
        float f = Clamp01(TurnSmoothing * dt);
        if (pivot) pivot->SetLocalRotation(Quat::Slerp(pivot->localRotation(), pivotGoal, f));
        transform().SetLocalRotation(Quat::Slerp(transform().localRotation(), rigGoal, f));
    }
}

void OrbitCameraRig::LateUpdate() {
    if (Time::timeScale() <= 0) return;
    FollowTarget(Time::deltaTime());
}

void OrbitCameraRig::FollowTarget(float dt) {
    if (!Target) return;
    Vec3 goal = Target->transform().position();
    // Covers a share of the remaining way, 2% at speed 1 and dt 0.02; the clamp prevents
    // overshooting.
    transform().SetPosition(Lerp(transform().position(), goal, Clamp01(MoveSpeed * dt)));
}

}  // namespace tessera
