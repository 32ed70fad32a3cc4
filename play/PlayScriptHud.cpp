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
    ObjUiPanel = GameObject::Find("Canvas/UiPanel");
    PlaceHudForScreen();
    ObjTextLevel = TextAt("TextLevel");
    ObjTextTiles = TextAt("TextTiles");
    ObjTextTime = TextAt("TextTime");
    ObjTextBest = TextAt("TextBest");
    ObjTextHint = TextAt("Canvas/UiPanel/ButtonHint0/Text");
    ObjTextMessage = TextAt("Canvas/UiPanel/TextMessage");
    ObjTextFps = TextAt("Canvas/UiPanel/TextFps");
    ObjButtonLock0 = GameObject::Find("ButtonLock0");
    ObjButtonLock1 = GameObject::Find("ButtonLock1");
    SetButtonLockStatus(false);

    SetText(ObjTextMessage, "");
    SetText(ObjTextLevel, "");
    SetText(ObjTextTiles, "");
    SetText(ObjTextTime, "");
    SetText(ObjTextBest, "");
    SetText(ObjTextFps, "");
}

void PlayScript::PlaceHudForScreen() {
    if (GameObject* panel = ObjUiPanel.get())
        if (auto* rt = panel->GetComponent<RectTransform>()) {
            if (!ObjUiPanelHomeKnown) {
                ObjUiPanelHome = rt->anchoredPosition;
                ObjUiPanelHomeKnown = true;
            }
            rt->anchoredPosition = ObjUiPanelHome;
            if (RateWH < 0.51f) {
                // Tall phones: the strip moves below the notch.
                Vec3 p = ScreenPositionOf(panel);
                PlaceOnScreen(panel, {p.x, p.y - float(Device::screenHeight()) * 134.0f / 2436.0f});
            }
        }
    PanelLimitPos = {0, 999999, 0};
    if (GameObject* limit = GameObject::Find("PanelLimit")) PanelLimitPos = ScreenPositionOf(limit);
}

void PlayScript::InitDesMessDialog() {
    const char* group = LangZhFlag ? "Canvas/UiPanel/DesGroupZh" : "Canvas/UiPanel/DesGroupEn";
    const char* other = LangZhFlag ? "Canvas/UiPanel/DesGroupEn" : "Canvas/UiPanel/DesGroupZh";
    const char* lang = LangZhFlag ? "zh" : "en";
    std::string base = std::string(group) + "/";
    ObjMessDcp = GameObject::Find(base + "dcp_" + lang);
    for (int i = 0; i < 3; ++i)
        ObjMessDes[size_t(i)] = GameObject::Find(base + "des_" + lang + "_d" + std::to_string(i + 1));
    if (GameObject* g = GameObject::Find(other)) g->SetActive(false);
    Show(ObjMessDcp, false);
    for (auto& m : ObjMessDes) Show(m, false);
    ObjMessShowObj = ObjMessDcp;
}

void PlayScript::SetButtonLockStatus(bool flag) {
    Show(ObjButtonLock1, flag);
    Show(ObjButtonLock0, !flag);
    Game().play.shapeLocked = flag;
}

void PlayScript::ShowMessageStart(int idx, float /*size*/, float ret) {
    Ref<GameObject> next;
    if (idx == 0)
        next = ObjMessDcp;
    else if (idx == 1)
        next = ObjMessDes[0];
    else if (idx == 3)
        next = ObjMessDes[2];
    else
        return;
    Show(ObjMessShowObj, false);
    Log::Line("ShowMessageStart " + std::to_string(idx));
    ObjMessShowObj = next;
    Show(ObjMessShowObj, true);
    ObjMessShowTime = ret;
}

void PlayScript::UpdateShowMessage(float dtime) {
    if (Game().play.noPairPossible) {
        Game().play.noPairPossible = false;
        ShowMessageStart(1, 0, 3);
    }
    if (ObjMessShowTime > 0) {
        ObjMessShowTime -= dtime;
        if (ObjMessShowTime <= 0) Show(ObjMessShowObj, false);
    }
    if (ObjMessShowTime > 0) Engine::Get().WakeIn(ObjMessShowTime);
}

void PlayScript::ShowUI_OneTime() {
    char level[32];
    // "L2-15" in English; the Chinese form names the level in words.
    std::snprintf(level, sizeof level, "%d-%d", ThemeNumber + 1, LevelNumber + 1);
    std::string label = Game().chinese ? std::string(Texts::HudLevel.zh) + level : std::string("L") + level;
    SetText(ObjTextLevel, label);
    SetText(ObjTextBest, RecordTime >= 5.0f ? RecordTimeFormatted : std::string());
}

void PlayScript::ShowZoomDirection() {
    // The magnifier shows where its next press goes: out (minus) while nearer than the button's threshold.
    if (!ObjZoomImage) {
        GameObject* g = GameObject::Find("Canvas/UiPanel/ButtonZoom0");
        if (!g || !(ObjZoomImage = g->GetComponent<UiImage>())) return;
        ZoomInPicture = Resources::LoadSprite("Ui/Buttons/zoom");
        ZoomOutPicture = Resources::LoadSprite("Ui/Buttons/zoom_out");
    }
    bool goesOut = Game().camera.closestDistance < 0.75f * FarDistance;
    auto& picture = goesOut ? ZoomOutPicture : ZoomInPicture;
    if (picture) ObjZoomImage->sprite = picture;
}

void PlayScript::ShowUI() {
    ShowZoomDirection();
    float played = Time::time() - StartRunTime;
    if (Game().play.gameOverType == 0 && played < 24000) Game().play.runTime = played + RecordLastTime;
    FinalTimeFormatted = FormatMinSec(Game().play.runTime);
    // The clock shows whole seconds: the picture changes at the next one.
    if (Game().play.gameOverType == 0) Engine::Get().WakeIn(std::floor(Game().play.runTime) + 1 - Game().play.runTime);
    SetText(ObjTextTiles, Game().board.tilesLeft != 0 ? std::to_string(Game().board.tilesLeftInShape) + " / " +
                                                            std::to_string(Game().board.tilesLeft)
                                                      : std::string());
    SetText(ObjTextTime, FinalTimeFormatted);
    SetText(ObjTextHint, std::to_string(Game().play.hintsLeft));
    ShowComforts();
}

// ---- Buttons

void PlayScript::OnButtonLock(int res) {
    if (Game().play.gameOverType > 0 || KeyBusyTime > 0) return;
    SetButtonLockStatus(res == 0);
    KeyBusyTime = 0.75f;
}

void PlayScript::OnButtonHint() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonHint");
    CheckRayTime = 0.1f;
    if (KeyBusyTime > 0) return;
    SelMenuFunction = 4;
    KeyBusyTime = 1.75f;
}

void PlayScript::OnButtonReshuffle() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonReshuffle");
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0) return;
    SelMenuFunction = 5;
    KeyBusyTime = 0.35f;
}

void PlayScript::OnButtonZoom() {
    if (Game().play.gameOverType > 0) return;
    Log::Line("OnButtonZoom");
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0) return;
    float d = Game().camera.closestDistance;
    Log::Line("OnButtonZoom  " + FloatText(d) + " " + FloatText(FarDistance) + " " + FloatText(NearDistance) + " " +
              FloatText(DistanceGoal));
    DistanceGoal = d < 0.75f * FarDistance ? FarDistance : NearDistance;
    DistanceGlideSpeed = 30;
    DistanceGlideTime = 0.75f;
    KeyBusyTime = 0.35f;
}

void PlayScript::OnButtonAgain() {
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0) return;
    SelMenuFunction = 91;
    KeyBusyTime = 0.75f;
}

void PlayScript::OnButtonExit() {
    if (KeyBusyTime > 0) return;
    SelMenuFunction = 90;
    KeyBusyTime = 0.75f;
}

}  // namespace tessera
