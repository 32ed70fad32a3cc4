/*
 * Runs a text banner through a small state machine: 1000 places it, 1001 moves it down and holds
 * it, 1002 moves it back, and 1003 is idle. RunTime ends the moving steps, not arrival at GoalPos.
 */
#include "play/PlayHintLevelMess.h"

#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

void PlayHintLevelMess::Start() {
    if (GameObject* g = GameObject::Find("LevelMess")) LevelMess = g->GetComponent<TextMesh>();
}

void PlayHintLevelMess::Update() {
    Step(Time::deltaTime());
}

namespace {
void MoveTowards(Transform& t, Vec3 goal, float maxStep) {
    Vec3 d = goal - t.position();
    float len = Length(d);
    // Lands exactly on the goal when it is within reach, and avoids dividing by a zero length.
    t.SetPosition(len <= maxStep || len == 0 ? goal : t.position() + d * (maxStep / len));
}
}  // namespace

void PlayHintLevelMess::Step(float dt) {
    if (Game().companions.bannerStart) {
        Game().companions.bannerStart = false;
        // Also restarts a banner that is already under way.
        RunStep = 1000;
    }
    if (RunTime >= 0) RunTime -= dt;
    TextMesh* text = LevelMess.get();
    if (!text) return;
    Transform& banner = text->transform();
    switch (RunStep) {
        case 1000:
            text->text = Game().companions.bannerText;
            banner.SetPosition({-100, -92, 210});
            RunTime = 1.75f;
            GoalPos = {-100, -97, 210};
            RunStep = 1001;
            break;
        case 1001:
            // The 5 units take about 1.1 of the 1.75 seconds; the rest is the pause.
            MoveTowards(banner, GoalPos, 4.5f * dt);
            if (RunTime <= 0) {
                RunTime = 1;
                GoalPos = {-100, -92, 210};
                RunStep = 1002;
            }
            break;
        case 1002:
            MoveTowards(banner, GoalPos, 7.0f * dt);
            if (RunTime <= 0) {
                RunTime = 1;
                RunStep = 1003;
            }
            break;
        default:
            break;
    }
}

}  // namespace tessera
