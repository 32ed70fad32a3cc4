#pragma once
// The settings page, reached from the menu's gear button: language (applied at once), sound volume and mute, the
// tile face style, and a reset of every record behind a confirmation. Each choice is stored as it is made.

#include <string>

#include "platform/Countdown.h"
#include "platform/Object.h"
#include "platform/Ui.h"
#include "play/KeyFocus.h"
#include "settings/Preferences.h"

namespace tessera {

class SettingsScript : public Cloneable<SettingsScript, Behaviour> {
public:
    static constexpr const char* kScene = "Settings";
    static constexpr const char* kPage = "Settings/Canvas/Page";

    void Start() override;
    void Update() override;

    void OnButtonLanguage(Preferences::Language language);
    void OnButtonVolume(int step);  // -1 quieter, +1 louder
    void OnButtonMute();
    void OnButtonStyle(int style);
    void OnButtonResetRecords();  // asks first
    void OnButtonConfirmReset(bool erase);
    void OnButtonBack();

    // Every text in the language in use and the marks of the current choices.
    void ShowChoices();
    void ShowConfirm(bool on);
    bool ConfirmShown() const;

    Countdown ButtonWait;
    Countdown StatusTime;  // seconds the "records erased" line stays
    KeyFocus PageFocus;
    KeyFocus ConfirmFocus;
    Ref<GameObject> ConfirmPanel;  // found while shown: lookups see only what is shown

private:
    UiText* TextAt(const std::string& path) const;
    void SetText(const std::string& path, const std::string& text) const;
};

}  // namespace tessera
