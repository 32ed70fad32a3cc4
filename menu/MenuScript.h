#pragma once
// The main menu's controller. The player's choices it makes outlive the scene in Game().choice.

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
    int RecordLastCheck = 0;

    Ref<GameObject> DialogMenuObjectHelp;
    // The three style buttons (ObjButton_StlyeP/F/M); only the one of the current style shows.
    Ref<GameObject> StyleButtonPlants;
    Ref<GameObject> StyleButtonFruit;
    Ref<GameObject> StyleButtonMahjong;
    Ref<GameObject> PbContinueObj;
    Ref<GameObject> ProgressDialogObject;

    // The slot listing, position k after sorting (newest first).
    int ProgressIdx[kProgressArraySize] = {};
    int ProgressDateYY[kProgressArraySize] = {};
    int ProgressDateMM[kProgressArraySize] = {};
    int ProgressDateDD[kProgressArraySize] = {};
    int ProgressTimeHH[kProgressArraySize] = {};
    int ProgressTimeMM[kProgressArraySize] = {};
    int ProgressTimeSS[kProgressArraySize] = {};
    int ProgressRegSelThemes[kProgressArraySize] = {};
    int ProgressRegSelLevel[kProgressArraySize] = {};
    int ProgressDamaged[kProgressArraySize] = {};  // 1: the slot is listed but cannot be continued
    std::string ProgressStr0[kProgressArraySize];
    std::string ProgressStr1[kProgressArraySize];
    Ref<GameObject> PbProgressObject[kProgressArraySize];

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
    bool CheckDataMore(int rea1, int rea2) const;
    void InitProgressMenuObject();
    void TaskProgressOnClick();

private:
    void SwapProgress(int a, int b);
};

}  // namespace tessera
