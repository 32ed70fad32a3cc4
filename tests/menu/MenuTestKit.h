#pragma once
// Headless menu scenes driven by taps: a fresh engine per test, the game's scenes registered, an in-memory store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/LevelChallengeScript.h"
#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "scenes/Game.h"
#include "scenes/MenuScenes.h"
#include "settings/Progress.h"
#include "settings/SettingsKeys.h"
#include "startup/StartScript.h"
#include "state/GameState.h"

namespace tessera::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// What the board's slot save leaves behind, as far as the menu reads it.
struct SlotSeed {
    int slot;
    LocalDateTime at;
    int theme;
    int level;
    std::string board = "";  // the progress string; empty: one pair left on tiles 1 and 2
};

inline void StoreSlot(const SlotSeed& s) {
    ProgressSlot slot;
    slot.DateYY = s.at.year;
    slot.DateMM = s.at.month;
    slot.DateDD = s.at.day;
    slot.TimeHH = s.at.hour;
    slot.TimeMM = s.at.minute;
    slot.TimeSS = s.at.second;
    slot.SelThemes = s.theme;
    slot.SelLevel = s.level;
    // A board with one pair left: a slot the menu can continue.
    slot.ProgressVal = s.board.empty() ? "011" + std::string(ProgressValLength - 3, '0') : s.board;
    Progress::WriteSlot(Settings::Store(), s.slot, slot);
}
inline void StoreRecord(int theme, int level, float best, int count) {
    Set(Settings::Store(), Keys::RecordTime(theme, level), best);
    Set(Settings::Store(), Keys::RecordCount(theme, level), count);
}
inline void StorePage(int theme, int page) {
    Set(Settings::Store(), Keys::SelPage(theme), page);
}
inline int StoredPage(int theme) {
    return Get(Settings::Store(), Keys::SelPage(theme));
}
inline bool PageStored(int theme) {
    return Settings::HasKey(Keys::SelPage(theme).name);
}
inline void StoreRunMaxLevel(int v) {
    Set(Settings::Store(), Keys::RunMaxLevel(), v);
}
inline void StoreStyle(int style) {
    Set(Settings::Store(), Keys::SelStyle(), style);
}
inline bool StyleStored() {
    return Settings::HasKey(Keys::SelStyle().name);
}
inline int StoredStyle() {
    return Get(Settings::Store(), Keys::SelStyle());
}

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RegisterGame();
        // The game registers once per process; a suite that ran before may have left stand-ins for these scenes.
        RegisterMenuScenes();
        Game().Reset();
        Device::SetScreenSize(1080, 1920);
        Random::Seed(7);
        Log::SetCapture(true);
        Log::ClearCaptured();
        unknownScenes.clear();
        Engine::Get().onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
        // The menus' tests stop at the door of the play scenes: a load of one is recorded like a scene the build
        // lacks, and the menu stays open.
        PlaySceneSink() = &unknownScenes;
        for (int t = 0; t < 4; ++t) {
            std::string name = "MainGame" + std::to_string(t);
            SceneRegistry::Register(name, [name] {
                if (PlaySceneSink()) PlaySceneSink()->push_back(name);
            });
        }
    }
    static std::vector<std::string>*& PlaySceneSink() {
        static std::vector<std::string>* sink = nullptr;
        return sink;
    }
    void TearDown() override {
        PlaySceneSink() = nullptr;
        Log::SetCapture(false);
        Device::SetFixedNow(nullptr);
        Device::SetScreenSize(1080, 1920);
    }

    // Builds the scene and runs its first frame, so its script has started.
    void Open(const std::string& scene) {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(scene));
        Frames(1);
    }
    void Frames(int n) { Engine::Get().RunFrames(n, kFrame); }
    void Wait(float seconds) { Frames(int(seconds / kFrame) + 1); }

    static Rect ScreenRectOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        if (!g) return {};
        auto* rt = g->GetComponent<RectTransform>();
        return rt ? rt->ScreenRect() : Rect{};
    }
    // Press and release at the middle of a visible object: two frames, as a quick finger takes.
    void Tap(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        ASSERT_NE(g, nullptr) << path << " is not on screen";
        Rect r = ScreenRectOf(path);
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void TapAt(Vec2 p) {
        Input::PointerDown(p.x, p.y);
        Frames(1);
        Input::PointerUp(p.x, p.y);
        Frames(1);
    }
    void Escape() {
        Input::KeyPress(Key::Escape);
        Frames(1);
    }

    static int CountLines(const std::string& line) {
        int n = 0;
        for (const auto& l : Log::Captured())
            if (l == line) ++n;
        return n;
    }
    static int SceneLoads(const std::string& name) { return CountLines("Scene " + name); }
    static const std::string& Scene() { return Engine::Get().ActiveSceneName(); }
    static bool Visible(const std::string& path) { return GameObject::Find(path) != nullptr; }

    static MenuScript* Menu() {
        GameObject* g = GameObject::Find("/Menu");
        return g ? g->GetComponent<MenuScript>() : nullptr;
    }
    static LevelChallengeScript* Levels() {
        GameObject* g = GameObject::Find("/LevelChallenge");
        return g ? g->GetComponent<LevelChallengeScript>() : nullptr;
    }

    std::vector<std::string> unknownScenes;
};

}  // namespace tessera::testing
