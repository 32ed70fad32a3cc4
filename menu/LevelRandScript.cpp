/*
 * Runs a wall of nine level cells per page with arrow, home and random controls. Awake takes over
 * the remembered page and theme, Start loads the records and sets the first wall step, and Update
 * turns presses into world points for CheckWorldPoint. That method either changes the page and the
 * wall step or stores the chosen level and loads the game scene. The page and level live in the
 * shared game state, so they outlast this object.
 */
#include "menu/LevelRandScript.h"

#include <climits>
#include <cmath>
#include <string>

#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

const int LevelRandScript::MaxLevel[1] = {50};

int LevelRandScript::MaxLevelOf(int theme) const {
    // Only theme 0 has levels here. With any other theme the limit is 0, so cells and the random
    // control start nothing.
    return theme == 0 ? MaxLevel[0] : 0;
}

void LevelRandScript::Awake() {
    SelPage = Game().olderScreens.randomWallPage;
    SelThemes = Game().choice.theme;
}

void LevelRandScript::Start() {
    CellCount = 9;
    FrameWidth = 1.5f;
    FrameHeight = 0.75f;
    Game().ads.reloadInterstitial = true;
    FindCells();
    Online = Game().choice.online;
    ReadRecord();
    // Rounds up to whole pages: 49 / 9 + 1 = 6 for 50 levels. The last page holds levels 45 to 49
    // and leaves four cells unused.
    Game().olderScreens.randomWallPageCount = (MaxLevel[0] - 1) / 9 + 1;
    Log::Line("Clicked!" + std::to_string(MaxLevel[0]) + " " + std::to_string(SelThemes));
    StepCount.Set(0.1f);
    Wall().step = WallStep::Start;
}

void LevelRandScript::ReadRecord() {
    OlderScreens::ReadRecords(0, kRecordLevels, Wall().recordTime, Wall().recordCount, true);
}

void LevelRandScript::ShowNameAndArrow() {
    Replace(MenuNameObj, "Level/pblv_randomtile", {0, 4.1f, -2.7f});
    Replace(LeftArrow, "Level/pblv_left", {-2, -4.7f, -2.9f});
    Replace(RightArrow, "Level/pblv_right", {2, -4.7f, -2.9f});
    Replace(HomeButton, "Level/pblv_menu", {0.5f, -4.7f, -2.9f});
    Replace(MenuRandomObj, "Level/pblv_random", {-0.5f, -4.7f, -2.9f});
}

void LevelRandScript::Update() {
    StepCount.Tick(Time::deltaTime());
    RunStepMachine();
    if (Input::GetKeyDown(Key::Escape)) Engine::Get().LoadScene("Menu");
    int began = 0;
    for (int i = 0; i < Input::touchCount(); ++i) began += Input::GetTouch(i).phase == TouchPhase::Began;
    // A mouse has no touches: its press counts as one, so the wall works on a desktop too.
    if (Input::touchCount() == 0 && Input::GetMouseButtonDown(0)) {
        CheckTouch(Input::mousePosition());
        return;
    }
    for (int i = 0; i < began; ++i) CheckTouch(Input::GetTouch(0).position);
}

void LevelRandScript::CheckTouch(Vec2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Depth is dropped: hits are judged by x and y alone, although the controls stand at different
    // z.
    CheckWorldPoint({p.x, p.y});
}

void LevelRandScript::CheckWorldPoint(Vec2 p) {
    int maxLevel = MaxLevelOf(SelThemes);
    for (int i = 0; i < 9; ++i) {
        if (std::fabs(p.x - LCamPos[i].x) <= LCamWidth2 && std::fabs(p.y - LCamPos[i].y) <= LCamHeight2) {
            // Page 2, cell 4 is level 22. The sum is made in long long so that an extreme page
            // number cannot overflow before the range check.
            long long level = (long long)i + (long long)SelPage * 9;
            // A press on an unused cell ends here and is not tried against the controls.
            if (level >= maxLevel || level < INT_MIN) return;
            // The level is stored before the scene is asked for, here and for the random control.
            Game().olderScreens.randomWallLevel = int(level);
            Game().ads.showInterstitial = true;
            Engine::Get().LoadScene("MainGame");
            return;
        }
    }
    auto within = [&](const Ref<GameObject>& control, float halfW, float halfH) {
        GameObject* g = control.get();
        // A control that does not exist at the moment simply cannot be hit.
        if (!g) return false;
        Vec3 c = g->transform().position();
        return std::fabs(p.x - c.x) < halfW && std::fabs(p.y - c.y) < halfH;
    };
    if (within(LeftArrow, FrameWidth / 2, FrameHeight / 2)) {
        // Wraps at both ends: with 6 pages, left from 0 goes to 5 and right from 5 goes to 0. The
        // new page is copied to the shared state so that Awake finds it on return.
        SelPage = SelPage == 0 ? Game().olderScreens.randomWallPageCount - 1 : SelPage - 1;
        Game().olderScreens.randomWallPage = SelPage;
        Wall().step = WallStep::PageLeft;
        Log::Line("sel Left" + std::to_string(SelPage));
    } else if (within(RightArrow, FrameWidth / 2, FrameHeight / 2)) {
        SelPage = SelPage >= Game().olderScreens.randomWallPageCount - 1 ? 0 : SelPage + 1;
        Game().olderScreens.randomWallPage = SelPage;
        Wall().step = WallStep::PageRight;
    } else if (within(HomeButton, FrameHeight / 2, FrameHeight / 2)) {
        Wall().step = WallStep::ToMenu;
    } else if (within(MenuRandomObj, FrameHeight / 2, FrameHeight / 2)) {
        if (maxLevel <= 0) return;  // a theme this wall has no levels for
        Game().olderScreens.randomWallLevel = Random::Range(0, maxLevel);
        Game().ads.showInterstitial = true;
        Engine::Get().LoadScene("MainGame");
    }
}

}  // namespace tessera
