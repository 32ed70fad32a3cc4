/*
 * Creates two floating texts from templates and moves whichever of them exists on each Step. The
 * new-record text follows a clock, NewRecordTime, and is removed by Step itself; the game-over
 * text has no clock and stays until DestroyGameOver is called.
 */
#include "play/TextProc.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace tessera {

void TextProc::Start() {
    NewRecordTime = 0;
}

void TextProc::Update() {
    Step(Time::deltaTime());
}

void TextProc::CreateNewRecord(const std::string& /*sDir*/) {
    Log::Line("Create new record text!\n");
    if (NewRecordObj) NewRecordClone = Instantiate(NewRecordObj.get(), NewRecordStartPos, Quat::Identity());
}

void TextProc::CreateGameOver(const std::string& /*sDir*/) {
    Log::Line("Create game over!\n");
    if (GameOverTemplate) GameOverClone = Instantiate(GameOverTemplate.get(), GameOverStartPos, Quat::Identity());
}

void TextProc::DestroyGameOver(const std::string& /*sDir*/) {
    if (GameObject* g = GameOverClone.get()) Destroy(g);
    // Dropping the reference makes Step leave the text alone from here on.
    GameOverClone.reset();
}

void TextProc::Step(float dt) {
    if (GameObject* rec = NewRecordClone.get()) {
        Transform& t = rec->transform();
        NewRecordTime += dt;
        // Between 1 and 3 seconds no branch applies, so the text stands still.
        if (NewRecordTime < 1) {
            Log::Line("p1!\n");
            if (t.position().y > NewRecordEndPos.y)
                t.Translate({0, NewRecordSpeed.y * dt, 0});
            else
                t.SetPosition(NewRecordEndPos);
        } else if (NewRecordTime > 3 && NewRecordTime <= 5.5f) {
            Log::Line("p2!\n");
            // At the default speed of 10 the 2.5 seconds of this phase sink the text by about 25
            // units.
            t.Translate({0, -NewRecordSpeed.y * dt, 0});
        } else if (NewRecordTime > 5.5f) {
            Log::Line("p3!\n");
            Destroy(rec);
            NewRecordClone.reset();
        }
    }
    if (GameObject* over = GameOverClone.get()) {
        Transform& t = over->transform();
        if (t.position().y > GameOverEndPos.y)
            t.Translate({GameOverSpeed.x * dt, GameOverSpeed.y * dt, 0});
        else
            t.SetPosition(GameOverEndPos);
    }
}

}  // namespace tessera
