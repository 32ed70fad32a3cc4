#pragma once
// The main menu's controller. The player's choices it makes outlive the scene in Game().choice.

#include <array>
#include <string>

#include "platform/Countdown.h"
#include "platform/Object.h"

namespace tessera {

class MenuScript : public Cloneable<MenuScript, Behaviour> {
public:
    static const int DefMaxLevel[4];

    static constexpr int PAGE_MAIN = 0;
    static constexpr int PAGE_PROGRESS = 20;
    static constexpr int PAGE_HELP = 30;

    static constexpr int PbProgressMax = 5;
    static constexpr const char* kProgressTemplate = "Menu/Progress/PbProgressObject";
    static constexpr int kProgressArraySize = 10;

    int MainPage = PAGE_MAIN;
    Countdown ButtonWait;
    bool ChangedSetting = false;
    bool ChineseTexts = false;  // LangZhFlag: the language when the scene began
    int SlotsInUse = 0;         // the menu's RecordLastCheck (not the stored key of that name)

    Ref<GameObject> HelpPage;  // DialogMenuObjectHelp: "Menu/Canvas/Help"
    // The three style buttons (ObjButton_StlyeP/F/M); only the one of the current style shows.
    Ref<GameObject> StyleButtonPlants;
    Ref<GameObject> StyleButtonFruit;
    Ref<GameObject> StyleButtonMahjong;
    Ref<GameObject> ContinueButton;  // PbContinueObj: "Menu/Canvas/PB_Continue"
    Ref<GameObject> ProgressDialogObject;

    // One row of the slot list (the parallel arrays ProgressIdx, ProgressDateYY ... ProgressTimeSS,
    // ProgressRegSelThemes/Level, ProgressDamaged, ProgressStr0/1): the slot it shows and what it stores.
    struct SlotRow {
        int slot = 0;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        int theme = 0, level = 0;
        bool damaged = false;   // listed, but it cannot be continued
        std::string levelText;  // "Level 2-15"
        std::string dateText;   // "12-24-2026  09:30:00"
        // Stored later: compares the date and time field by field.
        bool NewerThan(const SlotRow& o) const;
    };
    // Position k after sorting, newest first.
    std::array<SlotRow, kProgressArraySize> SlotRows;

    void Start() override;
    void Update() override;
    void OnGui() override;

    void ReadSetting();
    void WriteSetting();
    void InitMenuPanel();
    void ShowStyleButtons();
    void ChangeSpriteImage(GameObject* obj, const std::string& path);
    void GotoLevel(int ret);

    void OnButtonPlay(int idx);
    void OnButtonStyle(int rei);
    void OnButtonContinue();
    void OnButtonHelp();
    void OnButtonReturn();
    // The gear: the settings page, after storing a style changed here.
    void OnButtonSettings();

    // Progress panel.
    int CheckProgressStatus();
    void InitProgressMenuObject();
    void TaskProgressOnClick();
};

}  // namespace tessera
