#pragma once
// The challenge level selection: a theme's levels on pages of 15 with their best times.

#include <array>

#include "platform/Countdown.h"
#include "platform/Object.h"
#include "state/GameState.h"

namespace tessera {

class UiText;

class LevelChallengeScript : public Cloneable<LevelChallengeScript, Behaviour> {
public:
    static constexpr int DefMaxPage = 15;
    static constexpr int DefMaxX = 3;
    static constexpr int DefMaxY = 5;
    static constexpr int kRecordSize = ChallengeScreenState::kRecords;
    static constexpr int kRecordsRead = 100;

    Ref<GameObject> ObjButton[DefMaxPage];
    Ref<UiText> ObjTextName[DefMaxPage];
    Ref<UiText> ObjTextVal[DefMaxPage];
    Ref<UiText> ObjTextNext[DefMaxPage];  // "lv_next": marks the level to play next
    Ref<UiText> ObjThemeTitle;            // "Canvas/ThemeTitle": the theme's name and how many levels are won
    int LevelsWon = 0;
    int NextLevel = -1;  // the first level of the theme without a best time, -1 when all are won
    int DefMaxLevelB = 0;
    int SelPageMax = 0;
    int SelPage = 0;
    int SelLevel = 0;
    int RunMaxLevel = 100;
    Countdown BusyTime;
    Countdown StepCount{0.1f};
    float WH_Rate = 0;

    void Start() override;
    void Update() override;
    void OnGui() override;

    void OnButtonSel(int res);
    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonHome();
    void OnButtonRandom();

    void ReadSetting();
    void WriteSetting();
    void InitLevelPanel();
    void ReadRecord(int ret);
    void InitPutBall(int rep);
    void ShowOneUseTime(int res, int rev, bool flag);
    // Counts the won levels, finds the next one and writes the title.
    void ShowProgress(int theme);

private:
    void RunStepMachine();
};

}  // namespace tessera
