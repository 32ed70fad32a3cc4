#pragma once
// A play scene driven headless at 60 frames per second, with taps at screen positions through the engine's input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/MakeCube.h"
#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "play/AutoPlayer.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "play/UI_Script.h"
#include "scenes/Game.h"
#include "scenes/PlayScenes.h"
#include "startup/StartScript.h"
#include "state/GameState.h"

namespace tessera::testing {

// Stands where the board would: records the named messages, and takes a save request the way the board does
// (save, then ask for the menu).
class FakeBoard : public Cloneable<FakeBoard, Behaviour> {
public:
    struct Msg {
        std::string name;
        MessageArg arg;
    };
    std::vector<Msg> got;
    int saves = 0;
    std::string sceneAtSave;

    bool HandleMessage(std::string_view name, const MessageArg& arg) override {
        got.push_back({std::string(name), arg});
        return true;
    }
    void Update() override {
        if (Game().board.runStatus != 100) return;
        Game().board.runStatus = 0;
        ++saves;
        sceneAtSave = Engine::Get().ActiveSceneName();
        Settings::SetInt("RecordDateYY4", 2024);
        Engine::Get().LoadScene("Menu");
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& m : got) n += m.name == name;
        return n;
    }
    const Msg* Last(const std::string& name) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

inline void ResetAllStatics() {
    Game().Reset();
    AutoPlayer::ResetStatics();
}

class PlayTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        ResetAllStatics();
        Device::SetScreenSize(1080, 1920);
        Random::Seed(1);
        Log::SetCapture(true);
        Log::ClearCaptured();
        RegisterGame();
        RegisterPlayScenes();  // other suites may have put stand-ins in their place
        // Stand-ins for the scenes an exit or a board save goes to.
        SceneRegistry::Register("LevelChallenge", [] { GameObject::Create("LevelChallengeMarker"); });
        SceneRegistry::Register("Menu", [] { GameObject::Create("MenuMarker"); });
        SceneRegistry::Register("PlayFakeBoard", [] {
            BuildPlayScene(Game().choice.theme, false);
            GameObject::Find("Scripts")->AddComponent<FakeBoard>();
        });
        SceneRegistry::Register("PlayFakeBoardFirst", [] {
            // The board's script ticks before the play controller's.
            GameObject::Create("Scripts")->AddComponent<FakeBoard>();
            BuildPlayScene(Game().choice.theme, false);
        });
    }
    void TearDown() override {
        Engine::Reset();
        Log::SetCapture(false);
        Device::SetScreenSize(1080, 1920);
    }

    // Loads a play scene with the fake board and runs its first frame.
    void LoadFake(const char* scene = "PlayFakeBoard") {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(scene));
        BindScene();
        Frame();
    }
    void BindScene() {
        play = nullptr;
        board = nullptr;
        for (auto& r : Engine::Get().Roots()) {
            if (!play) play = r->GetComponentInChildren<PlayScript>();
            if (!board) board = r->GetComponentInChildren<FakeBoard>();
        }
    }
    void Frame() { Engine::Get().Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    // Runs until the introduction is over and input is accepted.
    void RunIntro() {
        for (int i = 0; i < 600 && !(play->PlayStarted && !play->BusyTime.Waiting()); ++i) Frame();
        ASSERT_TRUE(play->PlayStarted);
        Seconds(2.0f);  // the rig settles
    }

    void Tap(Vec2 at) {
        Input::PointerMove(at.x, at.y);
        Input::PointerDown(at.x, at.y);
        Frame();
        Input::PointerUp(at.x, at.y);
        Frame();
    }
    Vec2 CentreOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        Vec3 p = ScreenPositionOf(g);
        return {p.x, p.y};
    }
    void Press(const std::string& button) { Tap(CentreOf(button)); }

    Camera* Cam() { return play->ViewCamera.get(); }
    // A tile standing `ahead` units in front of the camera, under the screen point (fx, fy) of the screen.
    GameObject* TileAt(const std::string& name, float fx = 0.5f, float fy = 0.4f, float ahead = 20,
                       float size = 0.78f) {
        Camera* cam = Cam();
        Ray r = cam->ScreenPointToRay({fx * float(Device::screenWidth()), fy * float(Device::screenHeight())});
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(r.GetPoint(ahead));
        g->transform().SetRotation(cam->transform().rotation());
        g->AddComponent<BoxCollider>()->SetSize({size, size, size});
        return g;
    }
    Vec2 ScreenOf(GameObject* g) {
        Vec3 s = Cam()->WorldToScreenPoint(g->transform().position());
        return {s.x, s.y};
    }
    bool Picked(const std::string& name) const {
        for (auto& m : board->got)
            if (m.name == "SeledObject" && ArgString(m.arg) == name) return true;
        return false;
    }
    bool Shown(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        return g && g->activeInHierarchy();
    }

    PlayScript* play = nullptr;
    FakeBoard* board = nullptr;
};

}  // namespace tessera::testing
