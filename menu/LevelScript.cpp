/*
 * Runs a wall that shows one level per page. Each frame Update lowers the timers, turns the camera
 * and runs the step machine, while OnGui reads the mouse and writes the next step into the shared
 * wall state. A press is tried first as a ray against the control objects and then against the
 * cell rectangles. A chosen level is stored as the theme's selected level before the scene
 * MainGame is loaded.
 */
#include "menu/LevelScript.h"

#include <string>

#include "menu/CubeWallCamera.h"
#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

const int LevelScript::MaxLevel[3] = {10, 30, 28};

int LevelScript::MaxLevelOf(int theme) const {
    return theme >= 0 && theme < 3 ? MaxLevel[theme] : 0;
}

void LevelScript::Awake() {
    Game().olderScreens.level[0] = Game().olderScreens.level[1] = Game().olderScreens.level[2] = 0;
}

void LevelScript::Start() {
    if (!ViewCamera) ViewCamera = Camera::main();
    StartPageScreen(1.0f);
}

void LevelScript::ReadRecord() {
    OlderScreens::ReadRecords(SelThemes, kRecordLevels, Wall().recordTime, Wall().recordCount);
}

void LevelScript::Update() {
    LowerTimers(Time::deltaTime());
    CubeWallCamera::Turn(1);
    RunStepMachine();
    if (Input::GetKeyDown(Key::Escape)) Engine::Get().LoadScene("Menu");
}

void LevelScript::OnGui() {
    if (BusyTime.Waiting()) return;
    CheckObjectRay();
    CheckCellRect();
}

void LevelScript::CheckObjectRay() {
    if (TapWait.Waiting()) return;
    if (Input::GetMouseButtonDown(0)) {
        Camera* cam = ViewCamera.get();
        RaycastHit hit;
        if (cam && Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, RayLength)) {
            // The compared names carry the "(Clone)" suffix, so an object under its bare prefab
            // name matches none of them.
            std::string name = hit.gameObject()->name;
            Log::Line("Checkray " + name);
            if (name == "pblv_left(Clone)") {
                PageLeft();
                Wall().step = WallStep::PageLeft;
                Log::Line("sel Left" + std::to_string(SelPage));
            } else if (name == "pblv_right(Clone)") {
                PageRight();
                Wall().step = WallStep::PageRight;
            } else if (name == "pblv_random(Clone)") {
                int maxLevel = MaxLevelOf(SelThemes);
                // A theme outside 0 to 2 has a count of 0, and then no level is picked and no
                // scene loads.
                if (maxLevel > 0) {
                    OlderScreens::SelLevelOf(SelThemes) = Random::Range(0, maxLevel);
                    Engine::Get().LoadScene("MainGame");
                }
            } else if (name == "pblv_menu(Clone)") {
                Wall().step = WallStep::ToMenu;
            }
            // Any object hit starts the wait, even one with an unknown name. CheckCellRect runs
            // next in the same OnGui call and sees it, so one press cannot both turn the page and
            // open a level.
            TapWait.Set(0.2f);
        }
    }
    if (Input::GetMouseButtonUp(0)) TapWait.Set(-0.01f);
}

void LevelScript::CheckCellRect() {
    if (TapWait.Waiting() || !Input::GetMouseButtonDown(0)) return;
    Vec2 p = Input::mousePosition();
    for (int k = 0; k < CellCount && k < kMaxCells; ++k) {
        const Rect& r = CellRects[k];
        // The borders count as inside, and the first cell that contains the point wins.
        if (p.x < r.x || p.x > r.x + r.width || p.y < r.y || p.y > r.y + r.height) continue;
        Log::Line("CheckObjRayed  " + OlderScreens::VecText({p.x, p.y, 10}) + " " + std::to_string(k) + "  " +
                  FloatText(r.y) + " " + FloatText(r.y + r.height));
        // Worked out in 64 bits so that a large page cannot overflow the product; with one cell
        // per page, page 7 gives level 7.
        OlderScreens::SelLevelOf(SelThemes) = int((long long)k + (long long)SelPage * CellCount);
        Game().olderScreens.page = SelPage;
        Engine::Get().LoadScene("MainGame");
        return;
    }
}

}  // namespace tessera
