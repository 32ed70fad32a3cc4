// The head-up display: texts, the lock's two faces, timed messages in the player's language, and the buttons.

#include <cmath>
#include <cstdio>

#include "board/MakeCube.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/CameraDistanceKeeper.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
// Gives null both when the object is missing and when it carries no UiText; SetText skips null, so
// a scene may lack a label.
UiText* TextAt(const char* path) {
    GameObject* g = GameObject::Find(path);
    return g ? g->GetComponent<UiText>() : nullptr;
}
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
void SetText(const Ref<UiText>& t, const std::string& s) {
    if (UiText* u = t.get()) u->text = s;
}
}  // namespace

void PlayScript::InitGuiPanel() {
    HudPanel = GameObject::Find("Canvas/UiPanel");
    // HudPanel must be found first, because the placement reads it.
    PlaceHudForScreen();
    HudLevelLabel = TextAt("TextLevel");
    HudTiles = TextAt("TextTiles");
    HudClock = TextAt("TextTime");
    HudBest = TextAt("TextBest");
    HudHints = TextAt("Canvas/UiPanel/ButtonHint0/Text");
    HudMessage = TextAt("Canvas/UiPanel/TextMessage");
    HudFps = TextAt("Canvas/UiPanel/TextFps");
    UnlockedButton = GameObject::Find("ButtonLock0");
    LockedButton = GameObject::Find("ButtonLock1");
    // Runs after both faces are found, so that exactly one shows, and it also clears shapeLocked
    // for the new scene.
    SetButtonLockStatus(false);

    SetText(HudMessage, "");
    SetText(HudLevelLabel, "");
    SetText(HudTiles, "");
    SetText(HudClock, "");
    SetText(HudBest, "");
    SetText(HudFps, "");
}

// Can be called again after a window change: each call starts from the strip's stored home, so
// shifts never add up.
void PlayScript::PlaceHudForScreen() {
    if (GameObject* panel = HudPanel.get())
        if (auto* rt = panel->GetComponent<RectTransform>()) {
            // Taken on the first call only; a later reading would record the shifted place as
            // home.
            if (!HudPanelHomeKnown) {
                HudPanelHome = rt->anchoredPosition;
                HudPanelHomeKnown = true;
            }
            rt->anchoredPosition = HudPanelHome;
            // AspectRatio is width over height: 1080 x 2400 gives 0.45 and moves the strip down by
            // about 132 pixels, while 1080 x 1920 gives 0.56 and leaves it at home.
            if (AspectRatio < 0.51f) {
                // Tall phones: the strip moves below the notch.
                Vec3 p = ScreenPositionOf(panel);
                PlaceOnScreen(panel, {p.x, p.y - float(Device::screenHeight()) * 134.0f / 2436.0f});
            }
        }
    // Measured after the strip is placed. Without a PanelLimit object the edge stays at 999999,
    // far above any window.
    HudEdge = {0, 999999, 0};
    if (GameObject* limit = GameObject::Find("PanelLimit")) HudEdge = ScreenPositionOf(limit);
}

void PlayScript::InitDesMessDialog() {
    const char* group = ChineseTexts ? "Canvas/UiPanel/DesGroupZh" : "Canvas/UiPanel/DesGroupEn";
    const char* other = ChineseTexts ? "Canvas/UiPanel/DesGroupEn" : "Canvas/UiPanel/DesGroupZh";
    const char* lang = ChineseTexts ? "zh" : "en";
    std::string base = std::string(group) + "/";
    FirstGameTip = GameObject::Find(base + "dcp_" + lang);
    for (int i = 0; i < 3; ++i)
        Notices[size_t(i)] = GameObject::Find(base + "des_" + lang + "_d" + std::to_string(i + 1));
    // The other language's group is switched off whole, so its texts need no hiding one by one.
    if (GameObject* g = GameObject::Find(other)) g->SetActive(false);
    Show(FirstGameTip, false);
    for (auto& m : Notices) Show(m, false);
    ShownNotice = FirstGameTip;
}

// The two faces and shapeLocked change together here; setting one of them elsewhere would make the
// button disagree with the game state.
void PlayScript::SetButtonLockStatus(bool flag) {
    Show(LockedButton, flag);
    Show(UnlockedButton, !flag);
    Game().play.shapeLocked = flag;
}

// Index 0 is the first-game tip, 1 and 3 are notices, and ret is the showing time in seconds. Any
// other index returns before anything is touched, so a notice on show keeps its remaining time.
void PlayScript::ShowMessageStart(int idx, float /*size*/, float ret) {
    Ref<GameObject> next;
    if (idx == 0)
        next = FirstGameTip;
    else if (idx == 1)
        next = Notices[0];
    else if (idx == 3)
        next = Notices[2];
    else
        return;
    // Hiding comes before showing because next may be the notice already on show; the other way
    // round it would end up hidden.
    Show(ShownNotice, false);
    Log::Line("ShowMessageStart " + std::to_string(idx));
    ShownNotice = next;
    Show(ShownNotice, true);
    NoticeTimeLeft = ret;
}

void PlayScript::UpdateShowMessage(float dtime) {
    if (Game().play.noPairPossible) {
        // The request is cleared as it is taken; left set, it would restart the three seconds on
        // every call.
        Game().play.noPairPossible = false;
        ShowMessageStart(1, 0, 3);
    }
    // A notice started with a time of zero or less never enters this countdown and stays until
    // another replaces it.
    if (NoticeTimeLeft > 0) {
        NoticeTimeLeft -= dtime;
        if (NoticeTimeLeft <= 0) Show(ShownNotice, false);
    }
    if (NoticeTimeLeft > 0) Engine::Get().WakeIn(NoticeTimeLeft);
}

void PlayScript::ShowUI_OneTime() {
    char level[32];
    // "L2-15" in English; the Chinese form names the level in words.
    std::snprintf(level, sizeof level, "%d-%d", ThemeNumber + 1, LevelNumber + 1);
    std::string label = Game().chinese ? std::string(Texts::HudLevel.zh) + level : std::string("L") + level;
    SetText(HudLevelLabel, label);
    // A best time under five seconds counts as no record and leaves the label blank.
    SetText(HudBest, RecordTime >= 5.0f ? RecordTimeFormatted : std::string());
}

void PlayScript::ShowZoomDirection() {
    // The magnifier shows where its next press goes: out (minus) while nearer than the button's threshold.
    if (!ZoomButtonImage) {
        // Looked up on first use; while the button or its image is missing, each call tries again.
        GameObject* g = GameObject::Find("Canvas/UiPanel/ButtonZoom0");
        if (!g || !(ZoomButtonImage = g->GetComponent<UiImage>())) return;
        ZoomInPicture = Resources::LoadSprite("Ui/Buttons/zoom");
        ZoomOutPicture = Resources::LoadSprite("Ui/Buttons/zoom_out");
    }
    // The same test as in OnButtonZoom, so picture and action agree; change both together. With
    // FarDistance 153 the threshold is 114.75.
    bool goesOut = Game().camera.closestDistance < 0.75f * FarDistance;
    auto& picture = goesOut ? ZoomOutPicture : ZoomInPicture;
    if (picture) ZoomButtonImage->sprite = picture;
}

void PlayScript::ShowUI() {
    ShowZoomDirection();
    float played = Time::time() - StartRunTime;
    // Time since StartRunTime is added to what was played before: 60 s now and 120 s earlier give
    // 180. The value freezes once the game is over, or after 24000 s in this run.
    if (Game().play.gameOverType == 0 && played < 24000) Game().play.runTime = played + RecordLastTime;
    FinalTimeFormatted = FormatMinSec(Game().play.runTime);
    // The clock shows whole seconds: the picture changes at the next one.
    if (Game().play.gameOverType == 0) Engine::Get().WakeIn(std::floor(Game().play.runTime) + 1 - Game().play.runTime);
    // Tiles left in the current shape, then on the whole board; blank once the board is empty.
    SetText(HudTiles, Game().board.tilesLeft != 0 ? std::to_string(Game().board.tilesLeftInShape) + " / " +
                                                        std::to_string(Game().board.tilesLeft)
                                                  : std::string());
    SetText(HudClock, FinalTimeFormatted);
    SetText(HudHints, std::to_string(Game().play.hintsLeft));
    ShowComforts();
}

// ---- Buttons

void PlayScript::OnButtonLock(int res) {
    if (Game().play.gameOverType > 0 || ButtonWait.Waiting()) return;
    // Only res 0 locks; any other value unlocks. This acts at once instead of going through
    // PendingAction.
    SetButtonLockStatus(res == 0);
    ButtonWait.Set(0.75f);
}

void PlayScript::OnButtonHint() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonHint");
    // Set before the ButtonWait test, so even a press that is turned down keeps the tap from
    // picking a tile.
    TapWait.Set(0.1f);
    if (ButtonWait.Waiting()) return;
    PendingAction = 4;
    // ButtonWait is shared by the HUD buttons, so a hint also holds back zoom, lock and exit for
    // this time.
    ButtonWait.Set(1.75f);
}

void PlayScript::OnButtonReshuffle() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonReshuffle");
    TapWait.Set(0.25f);
    if (ButtonWait.Waiting()) return;
    PendingAction = 5;
    ButtonWait.Set(0.35f);
}

void PlayScript::OnButtonZoom() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonZoom");
    TapWait.Set(0.25f);
    if (ButtonWait.Waiting()) return;
    float d = Game().camera.closestDistance;
    Log::Line("OnButtonZoom  " + FloatText(d) + " " + FloatText(FarDistance) + " " + FloatText(NearDistance) + " " +
              FloatText(DistanceGoal));
    // From 47 with FarDistance 153 the goal becomes 153; from 120, past the threshold of 114.75,
    // it becomes NearDistance. Only the goal, speed and time are set here, and the camera distance
    // itself is left to the glide.
    DistanceGoal = d < 0.75f * FarDistance ? FarDistance : NearDistance;
    DistanceGlideSpeed = 30;
    DistanceGlideTime = 0.75f;
    ButtonWait.Set(0.35f);
}

void PlayScript::OnButtonAgain() {
    TapWait.Set(0.25f);
    if (ButtonWait.Waiting()) return;
    // The same action as restart on the pause panel. There is no gameOverType test, so it also
    // works after the level has ended.
    PendingAction = 91;
    ButtonWait.Set(0.75f);
}

void PlayScript::OnButtonExit() {
    if (ButtonWait.Waiting()) return;
    // The same action as the pause panel's exit, and likewise open after the level has ended.
    PendingAction = 90;
    ButtonWait.Set(0.75f);
}

}  // namespace tessera
