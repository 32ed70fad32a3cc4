#pragma once
// Two floating texts for scene bindings: a new-record text that rises, waits, sinks and goes, and a game-over text
// that glides to its end position. No scene of the game attaches it; it waits for a scene that binds it.

#include <string>

#include "platform/Object.h"

namespace tessera {

class TextProc : public Cloneable<TextProc, Behaviour> {
public:
    void Start() override;
    void Update() override;
    void Step(float dt);

    void CreateNewRecord(const std::string& sDir);
    void CreateGameOver(const std::string& sDir);
    void DestroyGameOver(const std::string& sDir);

    Ref<GameObject> NewRecordObj;
    Ref<GameObject> GameOverTemplate;  // GemaOverObj
    Vec2 NewRecordSpeed{10, 10};
    Vec3 NewRecordStartPos{0, 0, -8};
    Vec3 NewRecordEndPos{0, 0, -8};
    Vec2 GameOverSpeed{10, 10};
    Vec3 GameOverStartPos{0, 0, -8};
    Vec3 GameOverEndPos{0, 0, -8};

    Ref<GameObject> NewRecordClone;
    Ref<GameObject> GameOverClone;
    float NewRecordTime = 0;
};

}  // namespace tessera
