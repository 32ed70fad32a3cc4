#pragma once
// A 3D level banner that slides in, waits and slides back out when another component raises its start flag
// (Game().companions). Nothing in the game raises it and no scene attaches it.

#include <string>

#include "platform/Object.h"
#include "platform/Render.h"

namespace tessera {

class PlayHintLevelMess : public Cloneable<PlayHintLevelMess, Behaviour> {
public:
    void Start() override;
    void Update() override;
    void Step(float dt);

    Ref<TextMesh> LevelMess;
    int RunStep = 0;
    float RunTime = 0;
    Vec3 GoalPos{};
};

}  // namespace tessera
