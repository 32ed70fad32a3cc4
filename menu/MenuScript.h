#pragma once
// The main menu's controller. Its statics carry the player's choices across scenes.

#include <string>

#include "platform/Object.h"

namespace tessera {

class MenuScript : public Cloneable<MenuScript, Behaviour> {
public:
    static int SelThemes;
    static int SelStyle;
    static int SelLevelB;
    static bool SelContinue;
    static int SelProgress;
    static int MinProgressIdx;
    static const int DefMaxLevel[4];
    static int SelPageB;
    static int RunMaxSubLevelB;
    static int SelPage;
    static int SelLevel[3];
    static int SelPageMax;
    static int SelPageC;
    static int SelLevelC;
    static int SelPageMaxC;
    static bool InternetExistFlag;

    // Program-start values, for tests.
    static void ResetStatics();

    static constexpr int PAGE_MAIN = 0;
    static constexpr int PAGE_PROGRESS = 20;
    static constexpr int PAGE_HELP = 30;

    static constexpr int PbProgressMax = 5;
    static constexpr const char* kProgressTemplate = "Menu/Progress/PbProgressObject";
    static constexpr int kProgressArraySize = 10;

    int MainPage = PAGE_MAIN;
    float KeyBusyTime = 0;
    bool ChangedSetting = false;
    bool LangZhFlag = false;
    int RecordLastCheck = 0;

    Ref<GameObject> DialogMenuObjectHelp;
    Ref<GameObject> ObjButton_StlyeP;
    Ref<GameObject> ObjButton_StlyeF;
    Ref<GameObject> ObjButton_StlyeM;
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
    std::string ProgressStr0[kProgressArraySize];
    std::string ProgressStr1[kProgressArraySize];
    Ref<GameObject> PbProgressObject[kProgressArraySize];

    void Start() override;
    void Update() override;
    void OnGui() override;

    void ReadSetting();
    void WriteSetting();
    void InitMenuPanel();
    void SetButtonStlyeStatus();
    void ChangeSpriteImage(GameObject* obj, const std::string& path);
    void GotoLevel(int ret);

    void OnButtonPlay(int idx);
    void OnButtonStyle(int rei);
    void OnButtonContinue();
    void OnButtonHelp();
    void OnButtonReturn();

    // Progress panel.
    int CheckProgressStatus();
    bool CheckDataMore(int rea1, int rea2) const;
    void InitProgressMenuObject();
    void TaskProgressOnClick();

private:
    void SwapProgress(int a, int b);
};

}  // namespace tessera
