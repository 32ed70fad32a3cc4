/*
 * Runs the main menu scene. Start resets the choices in Game(), reads the stored style and finds
 * the scene's objects before anything shows or hides them. MainPage says which page has the input,
 * and every button handler but OnButtonReturn works on PAGE_MAIN only. ButtonWait, lowered once a
 * frame in Update, is shared by the handlers and OnGui, so one press cannot set off two actions. A
 * changed style stays in memory until WriteSetting stores it on the way to another page or scene.
 */
#include "menu/MenuScript.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"

namespace tessera {

// Indexed by theme 0-3; OlderScreens::PlayTheme maps any other theme to 3 before it reads here.
const int MenuScript::DefMaxLevel[4] = {45, 60, 60, 60};

namespace {
void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

// Counts a mouse release or the end of any one touch, so OnGui works with both kinds of input.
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

    ChineseTexts = Game().chinese;
    ChangedSetting = false;

    Game().olderScreens.level[0] = Game().olderScreens.level[1] = Game().olderScreens.level[2] = 0;
    Game().olderScreens.page = 0;
    Game().choice.theme = 0;
    Game().choice.style = 0;
    Game().choice.slot = -1;
    Game().choice.newGameSlot = 0;
    MainPage = PAGE_MAIN;

    // Must come before InitMenuPanel, whose ShowStyleButtons picks the visible button from the
    // style read here.
    ReadSetting();
    InitMenuPanel();

    SlotsInUse = CheckProgressStatus();
    // Needs InitMenuPanel to have run, since that fills ContinueButton; on an empty reference Show
    // would do nothing.
    if (SlotsInUse <= 0) Show(ContinueButton, false);
    InitProgressMenuObject();

    // Any value other than 2 counts as offline, including the 0 Device starts with.
    Game().choice.online = Device::internetReachability() == 2;

    Game().ads.reloadBanner = true;
    Game().ads.reloadInterstitial = true;
}

void MenuScript::ReadSetting() {
    Game().choice.style = Get(Settings::Store(), Keys::SelStyle());
}

// ChangedSetting is not cleared here, so a later call in the same scene stores the current style
// again.
void MenuScript::WriteSetting() {
    if (!ChangedSetting) return;
    Set(Settings::Store(), Keys::SelStyle(), Game().choice.style);
    Log::Line("Write Game().choice.style " + std::to_string(Game().choice.style) + " " +
              std::to_string(Game().choice.theme));
}

void MenuScript::InitMenuPanel() {
    if (ChineseTexts) ChangeSpriteImage(GameObject::Find("Menu/Canvas/Title"), "Menu/title_zh");
    // The help page and its picture are looked up while the page is still shown, because lookups
    // see only shown objects. Hiding it first would leave the picture unchanged.
    HelpPage = GameObject::Find("Menu/Canvas/Help");
    if (ChineseTexts) ChangeSpriteImage(GameObject::Find("Menu/Canvas/Help/Help"), "Menu/help_zh");
    Show(HelpPage, false);

    StyleButtonPlants = GameObject::Find("Menu/Canvas/PB_StyleP");
    StyleButtonFruit = GameObject::Find("Menu/Canvas/PB_StyleF");
    StyleButtonMahjong = GameObject::Find("Menu/Canvas/PB_StyleM");
    ShowStyleButtons();

    ContinueButton = GameObject::Find("Menu/Canvas/PB_Continue");
    ProgressDialogObject = GameObject::Find("Menu/Canvas/ProgressPanel");
    Show(ProgressDialogObject, false);
}

void MenuScript::ShowStyleButtons() {
    Show(StyleButtonMahjong, Game().choice.style == 0);
    Show(StyleButtonFruit, Game().choice.style == 1);
    // Takes every value but 0 and 1, so one button shows even for an odd stored style: 7 shows
    // this one.
    Show(StyleButtonPlants, Game().choice.style != 0 && Game().choice.style != 1);
}

// A null sprite is still assigned and is logged with an empty name. Otherwise the log gets the
// part after the last slash, so "Menu/title_zh" gives "title_zh".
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
    Game().ads.showInterstitial = true;
    Game().olderScreens.page = 0;
    Game().choice.continueSlot = false;
    Engine::Get().LoadScene("LevelChallenge");
}

void MenuScript::OnButtonPlay(int idx) {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonPlay " + std::to_string(idx));
    if (ButtonWait.Waiting()) return;
    // Runs before the theme is set, so the line it logs carries the theme from before this press.
    WriteSetting();
    Game().choice.theme = idx;
    GotoLevel(0);
    ButtonWait.Set(1.75f);
}

void MenuScript::OnButtonStyle(int rei) {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonStyleM ");
    if (ButtonWait.Waiting()) return;
    // Only marks the style as changed; Play, Continue and Settings store it through WriteSetting.
    ChangedSetting = true;
    Game().choice.style = rei;
    ShowStyleButtons();
    ButtonWait.Set(0.5f);
}

void MenuScript::OnButtonContinue() {
    if (MainPage != PAGE_MAIN) return;
    Log::Line("OnButtonContinue ");
    if (ButtonWait.Waiting()) return;
    WriteSetting();
    MainPage = PAGE_PROGRESS;
    Show(ProgressDialogObject, true);
    ButtonWait.Set(0.5f);
}

void MenuScript::OnButtonHelp() {
    if (MainPage != PAGE_MAIN || ButtonWait.Waiting()) return;
    Show(HelpPage, true);
    MainPage = PAGE_HELP;
    ButtonWait.Set(1.0f);
}

// Serves both the progress panel and the help page, so it hides both without asking which one is
// open.
void MenuScript::OnButtonReturn() {
    if (ButtonWait.Waiting()) return;
    MainPage = PAGE_MAIN;
    Show(ProgressDialogObject, false);
    Show(HelpPage, false);
    ButtonWait.Set(0.3f);
}

void MenuScript::OnButtonSettings() {
    if (MainPage != PAGE_MAIN || ButtonWait.Waiting()) return;
    // The settings page reads the style from the store again when it starts, so a change made here
    // has to be written first.
    WriteSetting();
    ButtonWait.Set(1.0f);
    Engine::Get().LoadScene("Settings");
}

void MenuScript::Update() {
    ButtonWait.Tick(Time::deltaTime());
    if (MainPage == PAGE_MAIN && Input::GetKeyDown(Key::Escape)) Engine::Get().Quit();
}

void MenuScript::OnGui() {
    // A release anywhere closes the help page. The second set by OnButtonHelp keeps the release of
    // the opening tap from closing it at once.
    if (MainPage != PAGE_HELP || ButtonWait.Waiting() || !PointerReleasedThisFrame()) return;
    Show(HelpPage, false);
    MainPage = PAGE_MAIN;
    ButtonWait.Set(1.5f);
}

}  // namespace tessera
