/*
 * Drives the cube-wall level screens by sending each cell object a message with the level it
 * should show. StartPageScreen finds the cells and sets the first step; RunStepMachine then reads
 * the records, places the controls and fills the cells after a short wait. The step lives in the
 * state returned by Wall(), while page, theme and timers belong to the screen. Page steps redraw
 * whatever SelPage holds, so it has to be changed before they run.
 */
#include "menu/CubeWallScreen.h"

#include <climits>

#include "menu/CubeWallCamera.h"
#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "state/GameState.h"

namespace tessera {

// The cell and control references are not copied, so a copy has to look up its own cells with
// FindCells.
CubeWallScreen::CubeWallScreen(const CubeWallScreen& o)
    : Behaviour(o),
      CellCount(o.CellCount),
      SelPage(o.SelPage),
      SelThemes(o.SelThemes),
      StepCount(o.StepCount),
      Online(o.Online) {}

std::string CubeWallScreen::CellName(int n) {
    std::string name = "L";
    name += std::to_string(n);
    name += " Camera";
    return name;
}

void CubeWallScreen::FindCells() {
    // Slots from CellCount on are cleared, and names count from 1 while slots count from 0.
    for (int i = 0; i < kMaxCells; ++i) WallCells[i] = i < CellCount ? GameObject::Find(CellName(i + 1)) : nullptr;
}

void CubeWallScreen::CreateAllCube(int page) {
    int maxLevel = MaxLevelOf(SelThemes);
    for (int i = 0; i < CellCount && i < kMaxCells; ++i) {
        // In 64 bits, so that a page far off either end gives -1 rather than a wrapped-round level.
        long long level = (long long)i + (long long)page * CellCount;
        // With 9 cells, cell 4 on page 2 gets level 4 + 18 = 22; a theme with 20 levels sends -1
        // instead.
        int sent = level < maxLevel && level >= INT_MIN ? int(level) : -1;
        if (GameObject* cell = WallCells[i].get()) cell->SendMessage(CellMessage(), sent);
    }
}

void CubeWallScreen::RemoveAllCube() {
    for (int i = 0; i < CellCount && i < kMaxCells; ++i)
        if (GameObject* cell = WallCells[i].get()) cell->SendMessage("RemoveCube", i);
}

void CubeWallScreen::Replace(Ref<GameObject>& slot, const char* templatePath, Vec3 position) {
    if (GameObject* old = slot.get()) Destroy(old);
    // Clearing the slot first means a missing template leaves no reference to the destroyed clone.
    slot.reset();
    if (const GameObject* t = Resources::LoadPrefab(templatePath))
        slot = Instantiate(t, position, Quat::Identity());
    else
        Log::Line(std::string("No template ") + templatePath);
}

void CubeWallScreen::RunStepMachine() {
    // A reference, so each assignment below changes the stored state itself. One call handles one
    // step.
    WallStep& step = Wall().step;
    switch (step) {
        case WallStep::Start:
            OnStep1000();
            ReadRecord();
            ShowNameAndArrow();
            StepCount.Set(0.1f);
            step = WallStep::FillCells;
            break;
        case WallStep::FillCells:
            // The wait ends only if the timer is lowered elsewhere, as LowerTimers does.
            if (!StepCount.Waiting()) {
                CreateAllCube(SelPage);
                StepCount.Off();
                step = WallStep::Idle;
            }
            break;
        case WallStep::PageLeft:
        case WallStep::PageRight:
            RemoveAllCube();
            CreateAllCube(SelPage);
            // The done steps fall to the default case, so the cells are rebuilt once per page
            // change and not on every tick.
            step = step == WallStep::PageLeft ? WallStep::PageLeftDone : WallStep::PageRightDone;
            break;
        case WallStep::ToMenu:
            Engine::Get().LoadScene("Menu");
            // Moving on at once keeps the next tick from loading the menu again.
            step = WallStep::Left;
            break;
        default:
            break;
    }
}

}  // namespace tessera

namespace tessera {

void CubeWallPageScreen::StartPageScreen(float cellScale) {
    SelPage = Game().olderScreens.page;
    SelThemes = Game().choice.theme;
    // Must be set before FindCells, which looks up only this many cells.
    CellCount = 1;
    Game().ads.reloadInterstitial = true;
    FindCells();
    Online = Game().choice.online;
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    Rect cell0;
    if (GameObject* g = WallCells[0].get())
        if (auto* cam = g->GetComponent<Camera>()) cell0 = cam->rect;
    for (int i = 0; i < CellCount; ++i) {
        Rect view;
        if (GameObject* g = WallCells[i].get())
            if (auto* cam = g->GetComponent<Camera>()) view = cam->rect;
        // Viewport fractions become pixels: x 0.25 on an 800 pixel wide screen is 200. All cells
        // take their size from the first one, and cellScale shrinks width and height but leaves
        // the corner in place.
        CellRects[i] = Rect(view.x * w, view.y * h, cell0.width * w * cellScale, cell0.height * h * cellScale);
        Log::Line("rete = " + std::to_string(i) + OlderScreens::RectText(CellRects[i]));
    }
    // Rounds up, so a partly filled page counts: 20 levels on 9 cells would be 19 / 9 + 1 = 3
    // pages.
    Game().olderScreens.pageCount = (MaxLevelOf(SelThemes) - 1) / CellCount + 1;
    ReadRecord();
    CubeWallCamera::AtStart();
    StepCount.Set(0.1f);
    BusyTime.Set(0.5f);
    Wall().step = WallStep::Start;
}

void CubeWallPageScreen::ShowNameAndArrow() {
    Camera* cam = Camera::main();
    float viewH = cam ? 2 * cam->orthographicSize : 0;
    Rect pr = cam ? cam->pixelRect() : Rect();
    float viewW = viewH * (pr.height > 0 ? pr.width / pr.height : 1.0f);
    // Fractions run from the view's lower left corner, and everything sits 500 units lower. In a
    // view 1600 wide and 1000 high, the right arrow lands at x 1160 - 800 = 360 and y 200 - 500 -
    // 500 = -800.
    auto at = [&](float fx, float fy) { return Vec3{viewW * fx - viewW / 2, viewH * fy - viewH / 2 - 500, -2.9f}; };
    Replace(LeftArrow, "Level/pblv_left", at(0.275f, 0.2f));
    Replace(RightArrow, "Level/pblv_right", at(0.725f, 0.2f));
    Replace(HomeButton, "Level/pblv_menu", at(0.225f, 0.76f));
    Log::Line("Camera = " + FloatText(viewH) + " " + FloatText(viewW));
}

void CubeWallPageScreen::LowerTimers(float dt) {
    TapWait.Tick(dt);
    BusyTime.Tick(dt);
    StepCount.Tick(dt);
}

void CubeWallPageScreen::OnStep1000() {
    Log::Line("SelPage=" + std::to_string(SelPage));
}

// Changes only the page number; the cells follow when the step machine runs a page step.
void CubeWallPageScreen::PageLeft() {
    SelPage = SelPage > 0 ? SelPage - 1 : Game().olderScreens.pageCount - 1;
}

void CubeWallPageScreen::PageRight() {
    if (SelPage < Game().olderScreens.pageCount - 1) ++SelPage;
}

}  // namespace tessera
