/*
 * Runs a wall of one level per page whose controls are drawn as GUI pictures. Start loads the
 * pictures, lays out the rectangles for the current screen size and starts the page screen. From
 * then on Update lowers the timers and runs the step machine, while OnGui tests the cubes, draws
 * the label and handles the buttons, which write the next step into the shared wall state. A hit
 * on a cube stores the page as the chosen level and loads MainGame.
 */
#include "menu/LevelSingleScript.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "menu/CubeWallCamera.h"
#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/TextLayout.h"
#include "platform/Time.h"
#include "settings/Records.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

const int LevelSingleScript::MaxLevel[3] = {70, 30, 28};

int LevelSingleScript::MaxLevelOf(int theme) const {
    return theme >= 0 && theme < 3 ? MaxLevel[theme] : 0;
}

void LevelSingleScript::Awake() {
    Game().olderScreens.level[0] = Game().olderScreens.level[1] = Game().olderScreens.level[2] = 0;
}

void LevelSingleScript::Start() {
    HomeTexture = Resources::LoadTexture("LevelTexture2D/level_home");
    LeftTexture = Resources::LoadTexture("LevelTexture2D/level_left");
    RightTexture = Resources::LoadTexture("LevelTexture2D/level_right");
    LabelPlateTexture = Resources::LoadTexture("Ui/Panels/panel_hud");
    Layout(float(Device::screenWidth()), float(Device::screenHeight()));
    StartPageScreen(0.75f);
    // Used only when no camera was assigned. If cell 0 is missing or has no camera, CellCamera
    // stays empty and CheckCubeRay ignores presses.
    if (!CellCamera)
        if (GameObject* cell = WallCells[0].get()) CellCamera = cell->GetComponent<Camera>();
}

void LevelSingleScript::Layout(float width, float height) {
    w = width;
    h = height;
    // The height is tested first to avoid a division by zero; 1920 by 1080 gives 1.78 and counts
    // as wide.
    bool wide = h > 0 && w / h > 1.44f;
    // Never below a finger's 48 pixels, however narrow the window.
    float homeSize = std::max(48.0f, wide ? w / 18 : w / 17);
    HomeRect = Rect(0.2f * homeSize, h / 1080 * (wide ? 120 : 110), homeSize, homeSize);
    // Keeps the pictures' 315 to 256 proportion: a width of 1920 gives arrows of 196.875 by 160.
    // The left arrow starts 15% in from the left edge and the right arrow ends 15% in from the
    // right edge.
    float arrowW = w / 12 * 315 / 256, arrowH = w / 12;
    LeftRect = Rect(0.15f * w, 0.7f * h, arrowW, arrowH);
    RightRect = Rect(0.85f * w - arrowW, 0.7f * h, arrowW, arrowH);
    LabelPos = {0.5f * w, 0.7f * h + 0.02f * h};
}

void LevelSingleScript::ReadRecord() {
    OlderScreens::ReadRecords(SelThemes, kRecordLevels, Wall().recordTime, Wall().recordCount);
}

void LevelSingleScript::Update() {
    float dt = Time::deltaTime();
    LowerTimers(dt);
    // This timer is declared in this class, so it is ticked here beside those LowerTimers handles.
    ButtonWait.Tick(dt);
    CubeWallCamera::Turn(-0.35f);
    RunStepMachine();
    if (Input::GetKeyDown(Key::Escape)) Engine::Get().LoadScene("Menu");
}

std::string LevelSingleScript::LevelLabel() const {
    std::string text = Texts::CellLevel.Get() + std::to_string((long long)SelPage + 1);
    // A page outside the record array counts as time 0, so the label shows no time.
    float best = SelPage >= 0 && SelPage < kRecordArray ? Game().olderScreens.singleWall.recordTime[SelPage] : 0;
    // Written as a negated comparison so that a NaN time also takes this way out and never reaches
    // ShowTime.
    if (!(best >= 5)) return text;
    Records::ShownTime shown = Records::ShowTime(best);
    char buf[48];
    std::snprintf(buf, sizeof buf, " (%02d:%02d)", shown.minutes, shown.seconds);
    return text + buf;
}

GuiStyle LevelSingleScript::LabelStyle() const {
    GuiStyle style = skin.label;
    // The faint cyan of the old screen, at full strength on a dark plate: readable over the light paper.
    style.textColor = {0.5f, 1, 1, 1};
    // Scales with the width and drops the fraction: 720 pixels give 30, 1080 give 45.
    style.fontSize = int(w * 30 / 720);
    style.alignment = TextAnchor::MiddleCenter;
    return style;
}

// Measures the same text and font size that OnGui draws, so the plate follows the label. At font
// size 30 it is 51 pixels high and leaves 18 pixels at each side of the text.
Rect LevelSingleScript::LabelPlate() const {
    GuiStyle style = LabelStyle();
    float px = float(style.fontSize);
    float width = TextWidth(LevelLabel(), px) + px * 1.2f;
    float height = px * 1.7f;
    // The label is centred on its 10-pixel-high rectangle at LabelPos.
    return Rect(LabelPos.x - width / 2, LabelPos.y + 5 - height / 2, width, height);
}

void LevelSingleScript::OnGui() {
    Gui::SetSkin(&skin);
    // BusyTime holds back only the cube test; the buttons below go by ButtonWait alone.
    if (!BusyTime.Waiting()) CheckCubeRay();
    GuiStyle plate;
    plate.background = LabelPlateTexture;
    // The plate is drawn before the label so that the text lies on top of it.
    Gui::Label(LabelPlate(), "", plate);
    Gui::Label(Rect(LabelPos.x - 100, LabelPos.y, 200, 10), LevelLabel(), LabelStyle());
    CheckButtons();
}

void LevelSingleScript::CheckCubeRay() {
    if (!Input::GetMouseButtonDown(0) || TapWait.Waiting()) return;
    Camera* cam = CellCamera.get();
    RaycastHit hit;
    if (!cam || !Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, 200)) return;
    std::string name = hit.gameObject()->name;
    Log::Line("Checkray " + name);
    if (name == "Cube_Box(Clone)") {
        // With one cell per page, the 0-based page is itself the level index.
        OlderScreens::SelLevelOf(SelThemes) = SelPage;
        Game().olderScreens.page = SelPage;
        Game().ads.closeBanner = true;
        Engine::Get().LoadScene("MainGame");
    }
}

void LevelSingleScript::CheckButtons() {
    // Gui::Button stands first in each condition so that it is called, and the picture drawn, even
    // while ButtonWait runs. The wait is shared, so a press on one button also holds back the
    // other two.
    if (Gui::Button(HomeRect, HomeTexture) && !ButtonWait.Waiting()) {
        ButtonWait.Set(0.2f);
        Log::Line("GUI Zoom In");
        Wall().step = WallStep::ToMenu;
    }
    if (Gui::Button(LeftRect, LeftTexture) && !ButtonWait.Waiting()) {
        ButtonWait.Set(0.1f);
        Log::Line("GUI Left");
        PageLeft();
        Wall().step = WallStep::PageLeft;
    }
    if (Gui::Button(RightRect, RightTexture) && !ButtonWait.Waiting()) {
        ButtonWait.Set(0.1f);
        Log::Line("GUI Right");
        PageRight();
        Wall().step = WallStep::PageRight;
    }
}

}  // namespace tessera
