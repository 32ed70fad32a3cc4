#include "board/PathFollower.h"

#include "platform/Time.h"

namespace tessera {

void PathFollower::Start() {
    PathCurve* p = path.get();
    if (!p) return;
    // The curve clamps at its end, which is where the follower stops.
    distance_ = 0;
    transform().SetPosition(p->PointAtDistance(0));
    length_ = p->Length();
    transform().SetLocalRotation(Quat::Euler(90, 0, 0));
}

void PathFollower::Update() {
    PathCurve* p = path.get();
    if (!p || startFlag_ == 0) return;
    float dt = Time::deltaTime();
    if (startFlag_ == 1 && DelayTime > 0) {
        DelayTime -= dt;
        if (DelayTime <= 0) startFlag_ = 2;
        return;
    }
    distance_ += Speed * dt;
    if (RotFreeFlag && distance_ < length_) {
        Vec3 pos;
        Quat rot;
        p->PoseAtDistance(distance_, &pos, &rot);
        transform().SetPositionAndRotation(pos, rot);
        return;
    }
    transform().SetPosition(p->PointAtDistance(distance_));
    if (!RotFreeFlag) return;
    transform().SetLocalEulerAngles(FixedRotate);
    transform().SetPosition(OrgPos);
    Destroy(p->gameObject());
    startFlag_ = 0;
    Rest(true);  // landed for good: nothing more to do each frame
}

void PathFollower::Launch() {
    startFlag_ = 1;
    Rest(false);
}

}  // namespace tessera
