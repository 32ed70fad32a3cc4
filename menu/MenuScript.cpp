#include "menu/MenuScript.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "settings/SettingsKeys.h"
#include "startup/StartScript.h"

namespace tessera {

int MenuScript::SelThemes = 0;
int MenuScript::SelStyle = 0;
int MenuScript::SelLevelB = 0;
bool MenuScript::SelContinue = false;
int MenuScript::SelProgress = -1;
int MenuScript::MinProgressIdx = 0;
const int MenuScript::DefMaxLevel[4] = {45, 60, 60, 60};
int MenuScript::SelPageB = 0;
int MenuScript::RunMaxSubLevelB = 0;
int MenuScript::SelPage = 0;
int MenuScript::SelLevel[3] = {0, 0, 0};
int MenuScript::SelPageMax = 0;
int MenuScript::SelPageC = 0;
int MenuScript::SelLevelC = 0;
int MenuScript::SelPageMaxC = 0;
bool MenuScript::InternetExistFlag = false;

void MenuScript::ResetStatics() {
    SelThemes = 0;
    SelStyle = 0;
    SelLevelB = 0;
    SelContinue = false;
    SelProgress = -1;
    MinProgressIdx = 0;
    SelPageB = 0;
    RunMaxSubLevelB = 0;
    SelPage = 0;
    SelLevel[0] = SelLevel[1] = SelLevel[2] = 0;
    SelPageMax = 0;
    SelPageC = 0;
    SelLevelC = 0;
    SelPageMaxC = 0;
    InternetExistFlag = false;
}

namespace {
void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

bool PointerReleasedThisFrame() {
    if (Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Ended) return true;
    return false;
}
}  // namespace

void MenuScript::Start() {
    std::string w = std::to_string(Device::screenWidth());
    std::string h = std::to_string(Device::screenHeight());
    Log::Line("Resolution1 : " + w + " " + h);
    // The engine has one screen size; the display resolution is the same figure.
    Log::Line("Resolution2 : " + w + " " + h);

    LangZhFlag = StartScript::LangZhFlag;
    ChangedSetting = false;

    SelLevel[0] = SelLevel[1] = SelLevel[2] = 0;
    SelPage = 0;
    SelThemes = 0;
    SelStyle = 0;
    SelProgress = -1;
    MinProgressIdx = 0;
    MainPage = PAGE_MAIN;

    ReadSetting();
    InitMenuPanel();

    RecordLastCheck = CheckProgressStatus();
    if (RecordLastCheck <= 0) Show(PbContinueObj, false);
    InitProgressMenuObject();

    InternetExistFlag = Device::internetReachability() == 2;

    StartScript::BannerViewReloadFlag = true;
    StartScript::InterstitialReloadFlag = true;
}

void MenuScript::ReadSetting() {
    SelStyle = Get(Settings::Store(), Keys::SelStyle());
}

void MenuScript::WriteSetting() {
    if (!ChangedSetting) return;
    Set(Settings::Store(), Keys::SelStyle(), SelStyle);
    Log::Line("Write SelStyle " + std::to_string(SelStyle) + " " + std::to_string(SelThemes));
}

void MenuScript::InitMenuPanel() {
    if (LangZhFlag) ChangeSpriteImage(GameObject::Find("Menu/Canvas/Title"), "Menu/title_zh");
    DialogMenuObjectHelp = GameObject::Find("Menu/Canvas/Help");
    if (LangZhFlag) ChangeSpriteImage(GameObject::Find("Menu/Canvas/Help/Help"), "Menu/help_zh");
    Show(DialogMenuObjectHelp, false);

    ObjButton_StlyeP = GameObject::Find("Menu/Canvas/PB_StyleP");
    ObjButton_StlyeF = GameObject::Find("Menu/Canvas/PB_StyleF");
    ObjButton_StlyeM = GameObject::Find("Menu/Canvas/PB_StyleM");
    SetButtonStlyeStatus();

    PbContinueObj = GameObject::Find("Menu/Canvas/PB_Continue");
    ProgressDialogObject = GameObject::Find("Menu/Canvas/ProgressPanel");
    Show(ProgressDialogObject, false);
}

void MenuScript::SetButtonStlyeStatus() {
    Show(ObjButton_StlyeM, SelStyle == 0);
    Show(ObjButton_StlyeF, SelStyle == 1);
    Show(ObjButton_StlyeP, SelStyle != 0 && SelStyle != 1);
}

void MenuScript::ChangeSpriteImage(GameObject* obj, const std::string& path) {
    std::shared_ptr<Texture> sprite = Resources::LoadSprite(path);
    if (obj)
        if (auto* image = obj->GetComponent<UiImage>()) image->sprite = sprite;
    std::string name;
    if (sprite) {
        size_t slash = sprite->path.rfind('/');
        name = slash == std::string::npos ? sprite->path : sprite->path.substr(slash + 1);
    }
    Log::Line("ChangeSpriteImage " + name);
}

void MenuScript::GotoLevel(int /*ret*/) {
    StartScript::InterstitialShowFlag = true;
    SelPage = 0;
    SelContinue = false;
    Engine::Get().LoadScene("LevelChallenge");
}

void MenuScript::OnButtonPlay(int idx) {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonPlay " + std::to_string(idx));
    if (KeyBusyTime > 0) return;
    WriteSetting();
    SelThemes = idx;
    GotoLevel(0);
    KeyBusyTime = 1.75f;
}

void MenuScript::OnButtonStyle(int rei) {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonStyleM ");
    if (KeyBusyTime > 0) return;
    ChangedSetting = true;
    SelStyle = rei;
    SetButtonStlyeStatus();
    KeyBusyTime = 0.5f;
}

void MenuScript::OnButtonContinue() {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonContinue ");
    if (KeyBusyTime > 0) return;
    WriteSetting();
    MainPage = PAGE_PROGRESS;
    Show(ProgressDialogObject, true);
    KeyBusyTime = 0.5f;
}

void MenuScript::OnButtonHelp() {
    if (MainPage != PAGE_MAIN || KeyBusyTime > 0) return;
    Show(DialogMenuObjectHelp, true);
    MainPage = PAGE_HELP;
    KeyBusyTime = 1.0f;
}

void MenuScript::OnButtonReturn() {
    if (KeyBusyTime > 0) return;
    MainPage = PAGE_MAIN;
    Show(ProgressDialogObject, false);
    Show(DialogMenuObjectHelp, false);
    KeyBusyTime = 0.3f;
}

void MenuScript::Update() {
    if (KeyBusyTime > 0) KeyBusyTime -= Time::deltaTime();
    if (MainPage == PAGE_MAIN && Input::GetKeyDown(Key::Escape)) Engine::Get().Quit();
}

void MenuScript::OnGui() {
    if (MainPage != PAGE_HELP || KeyBusyTime > 0 || !PointerReleasedThisFrame()) return;
    Show(DialogMenuObjectHelp, false);
    MainPage = PAGE_MAIN;
    KeyBusyTime = 1.5f;
}

}  // namespace tessera
