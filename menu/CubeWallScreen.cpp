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

CubeWallScreen::CubeWallScreen(const CubeWallScreen& o)
    : Behaviour(o),
      LCamPosMax(o.LCamPosMax),
      SelPage(o.SelPage),
      SelThemes(o.SelThemes),
      StepCount(o.StepCount),
      InternetExistFlag(o.InternetExistFlag) {}

std::string CubeWallScreen::CellName(int n) {
    std::string name = "L";
    name += std::to_string(n);
    name += " Camera";
    return name;
}

void CubeWallScreen::FindCells() {
    for (int i = 0; i < kMaxCells; ++i) LCamManager[i] = i < LCamPosMax ? GameObject::Find(CellName(i + 1)) : nullptr;
}

void CubeWallScreen::CreateAllCube(int page) {
    int maxLevel = MaxLevelOf(SelThemes);
    for (int i = 0; i < LCamPosMax && i < kMaxCells; ++i) {
        // In 64 bits, so that a page far off either end gives -1 rather than a wrapped-round level.
        long long level = (long long)i + (long long)page * LCamPosMax;
        int sent = level < maxLevel && level >= INT_MIN ? int(level) : -1;
        if (GameObject* cell = LCamManager[i].get()) cell->SendMessage(CellMessage(), sent);
    }
}

void CubeWallScreen::RemoveAllCube() {
    for (int i = 0; i < LCamPosMax && i < kMaxCells; ++i)
        if (GameObject* cell = LCamManager[i].get()) cell->SendMessage("RemoveCube", i);
}

void CubeWallScreen::Replace(Ref<GameObject>& slot, const char* templatePath, Vec3 position) {
    if (GameObject* old = slot.get()) Destroy(old);
    slot.reset();
    if (const GameObject* t = Resources::LoadPrefab(templatePath))
        slot = Instantiate(t, position, Quat::Identity());
    else
        Log::Line(std::string("No template ") + templatePath);
}

void CubeWallScreen::RunStepMachine() {
    WallStep& step = Wall().step;
    switch (step) {
        case WallStep::Start:
            OnStep1000();
            ReadRecord();
            ShowNameAndArrow();
            StepCount = 0.1f;
            step = WallStep::FillCells;
            break;
        case WallStep::FillCells:
            if (StepCount <= 0) {
                CreateAllCube(SelPage);
                StepCount = -1;
                step = WallStep::Idle;
            }
            break;
        case WallStep::PageLeft:
        case WallStep::PageRight:
            RemoveAllCube();
            CreateAllCube(SelPage);
            step = step == WallStep::PageLeft ? WallStep::PageLeftDone : WallStep::PageRightDone;
            break;
        case WallStep::ToMenu:
            Engine::Get().LoadScene("Menu");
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
    LCamPosMax = 1;
    Game().ads.reloadInterstitial = true;
    FindCells();
    InternetExistFlag = Game().choice.online;
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    Rect cell0;
    if (GameObject* g = LCamManager[0].get())
        if (auto* cam = g->GetComponent<Camera>()) cell0 = cam->rect;
    for (int i = 0; i < LCamPosMax; ++i) {
        Rect view;
        if (GameObject* g = LCamManager[i].get())
            if (auto* cam = g->GetComponent<Camera>()) view = cam->rect;
        LCamRect[i] = Rect(view.x * w, view.y * h, cell0.width * w * cellScale, cell0.height * h * cellScale);
        Log::Line("rete = " + std::to_string(i) + OlderScreens::RectText(LCamRect[i]));
    }
    Game().olderScreens.pageCount = (MaxLevelOf(SelThemes) - 1) / LCamPosMax + 1;
    ReadRecord();
    CubeWallCamera::AtStart();
    StepCount = 0.1f;
    BusyTime = 0.5f;
    Wall().step = WallStep::Start;
}

void CubeWallPageScreen::ShowNameAndArrow() {
    Camera* cam = Camera::main();
    float viewH = cam ? 2 * cam->orthographicSize : 0;
    Rect pr = cam ? cam->pixelRect() : Rect();
    float viewW = viewH * (pr.height > 0 ? pr.width / pr.height : 1.0f);
    auto at = [&](float fx, float fy) { return Vec3{viewW * fx - viewW / 2, viewH * fy - viewH / 2 - 500, -2.9f}; };
    Replace(MenuLeftObj, "Level/pblv_left", at(0.275f, 0.2f));
    Replace(MenuRightObj, "Level/pblv_right", at(0.725f, 0.2f));
    Replace(MenuHomeObj, "Level/pblv_menu", at(0.225f, 0.76f));
    Log::Line("Camera = " + FloatText(viewH) + " " + FloatText(viewW));
}

void CubeWallPageScreen::LowerTimers(float dt) {
    if (TapWait >= 0) TapWait -= dt;
    if (BusyTime > 0) BusyTime -= dt;
    if (StepCount >= 0) StepCount -= dt;
}

void CubeWallPageScreen::OnStep1000() {
    Log::Line("SelPage=" + std::to_string(SelPage));
}

void CubeWallPageScreen::PageLeft() {
    SelPage = SelPage > 0 ? SelPage - 1 : Game().olderScreens.pageCount - 1;
}

void CubeWallPageScreen::PageRight() {
    if (SelPage < Game().olderScreens.pageCount - 1) ++SelPage;
}

}  // namespace tessera
