/*
 * Drives the settings page and its confirmation box. Each handler changes the live state and the
 * store together, then calls ShowChoices, which redraws the whole page from Game() and Audio.
 * While the confirmation is shown the page's own handlers return early, and Update sends Escape
 * and the key focus to the box instead. ButtonWait separates the presses that open, answer or
 * leave, and StatusTime keeps the message after a reset on screen.
 */
#include "menu/SettingsScript.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
constexpr Color kChosen{0.62f, 0.86f, 0.66f, 1};
constexpr Color kNotChosen{1, 1, 1, 1};

// Paths are relative to the page, so "Confirm/Box" means "Settings/Canvas/Page/Confirm/Box".
GameObject* Find(const std::string& path) {
    return GameObject::Find(std::string(SettingsScript::kPage) + "/" + path);
}
void Mark(const std::string& path, bool chosen) {
    if (GameObject* g = Find(path))
        if (auto* img = g->GetComponent<UiImage>()) img->color = chosen ? kChosen : kNotChosen;
}
Ref<GameObject> RefTo(const std::string& path) {
    return Ref<GameObject>(Find(path));
}
}  // namespace

UiText* SettingsScript::TextAt(const std::string& path) const {
    GameObject* g = Find(path);
    return g ? g->GetComponent<UiText>() : nullptr;
}

// Does nothing when the object is not found, which lets ShowChoices write the confirmation's texts
// even while the box is hidden.
void SettingsScript::SetText(const std::string& path, const std::string& text) const {
    if (UiText* t = TextAt(path)) t->text = text;
}

void SettingsScript::Start() {
    Game().choice.style = Get(Settings::Store(), Keys::SelStyle());
    PageFocus.frame = RefTo("Focus");
    PageFocus.rows = {{RefTo("PB_English"), RefTo("PB_Chinese")},
                      {RefTo("PB_VolumeDown"), RefTo("PB_VolumeUp")},
                      {RefTo("PB_Mute")},
                      {RefTo("PB_Style0"), RefTo("PB_Style1"), RefTo("PB_Style2")},
                      {RefTo("PB_Reset")},
                      {RefTo("PB_Back")}};
    PageFocus.Hide();
    // These references are taken before the panel is hidden below; afterwards the lookups would
    // find nothing.
    ConfirmFocus.frame = RefTo("Confirm/Box/Focus");
    ConfirmFocus.rows = {{RefTo("Confirm/Box/PB_Erase"), RefTo("Confirm/Box/PB_Keep")}};
    ConfirmFocus.col = 1;  // keeping is the safe answer
    ConfirmFocus.Hide();
    ConfirmPanel = RefTo("Confirm");
    if (GameObject* c = ConfirmPanel.get()) c->SetActive(false);
    ShowChoices();
}

void SettingsScript::ShowConfirm(bool on) {
    // The panel is switched first, so that the redraw can find its texts when it opens.
    if (GameObject* c = ConfirmPanel.get()) c->SetActive(on);
    ShowChoices();  // its texts are found only while it is shown
}

bool SettingsScript::ConfirmShown() const {
    GameObject* c = ConfirmPanel.get();
    return c && c->activeSelf();
}

void SettingsScript::ShowChoices() {
    using namespace Texts;
    SetText("TextTitle", SettingsTitle.Get());
    SetText("TextLanguage", Language.Get());
    SetText("PB_English/Text", English);
    SetText("PB_Chinese/Text", Chinese);
    SetText("TextSound", SoundHeading.Get());
    SetText("TextVolume", std::string(Volume.Get()) + " " + std::to_string(Audio::volume()) + "%");
    // Chinese text takes the full-width colon, which needs no space after it.
    SetText("PB_Mute/Text", std::string(Mute.Get()) + (Game().chinese ? "：" : ": ") +
                                (Audio::muted() ? SoundOn.Get() : SoundOff.Get()));
    SetText("TextStyle", TileStyle.Get());
    for (int s = 0; s < 3; ++s) SetText("PB_Style" + std::to_string(s) + "Name", StyleName[s].Get());
    SetText("PB_Reset/Text", ResetRecords.Get());
    // An empty text clears the message once StatusTime has run out.
    SetText("TextStatus", StatusTime.Waiting() ? RecordsErased.Get() : "");
    SetText("Confirm/Box/TextQuestion", ResetQuestion.Get());
    SetText("Confirm/Box/PB_Erase/Text", ResetYes.Get());
    SetText("Confirm/Box/PB_Keep/Text", ResetNo.Get());

    Mark("PB_English", !Game().chinese);
    Mark("PB_Chinese", Game().chinese);
    Mark("PB_Mute", Audio::muted());
    // The fill runs from 0 to 1, so a volume of 80 fills 0.8 of the bar.
    if (GameObject* bar = Find("VolumeBar"))
        if (auto* img = bar->GetComponent<UiImage>()) img->fillAmount = float(Audio::volume()) / 100.0f;
    // The chosen style stands on a light plate.
    if (GameObject* mark = Find("StyleMark"))
        if (GameObject* chosen = Find("PB_Style" + std::to_string(std::clamp(Game().choice.style, 0, 2))))
            mark->GetComponent<RectTransform>()->anchoredPosition =
                chosen->GetComponent<RectTransform>()->anchoredPosition;
}

void SettingsScript::OnButtonLanguage(Preferences::Language language) {
    if (ConfirmShown()) return;
    Preferences::StoreLanguage(Settings::Store(), language);
    // Set before ShowChoices, which reads the flag for the language marks and the colon.
    Game().chinese = language == Preferences::LanguageChinese;
    Log::Line(std::string("Language ") + (Game().chinese ? "zh" : "en"));
    ShowChoices();
}

void SettingsScript::OnButtonVolume(int step) {
    if (ConfirmShown()) return;
    // Clamped before it is stored, so pressing further at either end stores the limit again.
    int v =
        std::clamp(Audio::volume() + step * Preferences::kVolumeStep, Preferences::kVolumeMin, Preferences::kVolumeMax);
    Preferences::StoreVolume(Settings::Store(), v);
    Audio::SetVolume(v);
    ShowChoices();
}

void SettingsScript::OnButtonMute() {
    if (ConfirmShown()) return;
    // Switched first, so the next line stores the new state and not the old one.
    Audio::SetMuted(!Audio::muted());
    Preferences::StoreMuted(Settings::Store(), Audio::muted());
    ShowChoices();
}

void SettingsScript::OnButtonStyle(int style) {
    // Only 0-2 have a button and a name on this page, so other values are refused before they
    // reach the store.
    if (ConfirmShown() || style < 0 || style > 2) return;
    Game().choice.style = style;
    // Stored at once, because the menu reads the style from the store again when its scene starts.
    Set(Settings::Store(), Keys::SelStyle(), style);
    ShowChoices();
}

void SettingsScript::OnButtonResetRecords() {
    if (ConfirmShown() || ButtonWait.Waiting()) return;
    ShowConfirm(true);
    // Set at each opening, since the player may have moved to the erase button the last time.
    ConfirmFocus.col = 1;
    ConfirmFocus.shown = PageFocus.shown;  // a keyboard player sees where the focus went
    ConfirmFocus.Place();
    // OnButtonConfirmReset refuses answers during this wait, so the press that opened the box
    // cannot also answer it.
    ButtonWait.Set(0.3f);
}

void SettingsScript::OnButtonConfirmReset(bool erase) {
    if (!ConfirmShown() || ButtonWait.Waiting()) return;
    if (erase) {
        Preferences::ResetRecords(Settings::Store());
        Log::Line("Records reset");
        // Must be set before ShowConfirm(false) below, whose redraw writes the status line only
        // while this countdown is waiting.
        StatusTime.Set(3);
    }
    ButtonWait.Set(0.3f);
    ShowConfirm(false);
}

void SettingsScript::OnButtonBack() {
    if (ConfirmShown() || ButtonWait.Waiting()) return;
    ButtonWait.Set(1);
    Engine::Get().LoadScene("Menu");
}

void SettingsScript::Update() {
    const float dt = Time::deltaTime();
    ButtonWait.Tick(dt);
    if (StatusTime.Waiting()) {
        StatusTime.Tick(dt);
        // Redraws once, on the frame the time runs out, to take the message away.
        if (!StatusTime.Waiting()) ShowChoices();
    }
    if (ConfirmShown()) {
        if (Input::GetKeyDown(Key::Escape)) {
            // Escape means keep. Returning afterwards matters: the box is closed by then, and the
            // same key press would otherwise reach OnButtonBack and leave the page.
            OnButtonConfirmReset(false);
            return;
        }
        ConfirmFocus.Update();
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        OnButtonBack();
        return;
    }
    PageFocus.Update();
}

}  // namespace tessera
