#pragma once
// Flies one tile along its own copy of a path, after a delay, then snaps it to the place it was built at.

#include "platform/Object.h"
#include "platform/Path.h"

namespace tessera {

class PathFollower : public Cloneable<PathFollower, Behaviour> {
public:
    Ref<PathCurve> path;
    float Speed = 15;
    float DelayTime = 0;
    Vec3 OrgPos{};
    Vec3 FixedRotate{};
    bool RotFreeFlag = true;
    // 1 waiting for the delay, 2 flying, 0 done (or not launched).
    int StartFlag() const { return startFlag_; }
    // Waits for DelayTime, then flies the path.
    void Launch();

    void Start() override;
    void Update() override;
    float Distance() const { return distance_; }

private:
    int startFlag_ = 0;
    float distance_ = 0;
    float length_ = 0;
};

}  // namespace tessera
