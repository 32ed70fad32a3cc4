/*
 * Shows a theme's levels fifteen to a page and opens the one the player picks. Start loads the
 * stored page and the records and leaves the first drawing to the step machine, which Update runs
 * each frame; the page buttons redraw directly. Choosing a level only records it and sets a step,
 * and the machine loads the scene a moment later. BusyTime blocks further button presses
 * meanwhile, while StepCount times the steps.
 */
#include "menu/LevelChallengeScript.h"

#include <algorithm>
#include <cstdint>

#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "settings/Records.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
using Step = ChallengeScreenState::Step;
ChallengeScreenState& Screen() {
    return Game().challenge;
}
}  // namespace

namespace {
constexpr int kThemeCount = 4;
constexpr Color kNextTint{1, 0.86f, 0.55f, 1};  // warm over the button's picture

// Page times 15 plus a button, wrapping instead of overflowing for a damaged stored page.
int LevelOf(int page, int button) {
    // Page 2, button 4 gives level 34, which the button shows as 35.
    return int(uint32_t(page) * uint32_t(LevelChallengeScript::DefMaxPage) + uint32_t(button));
}
}  // namespace

void LevelChallengeScript::Start() {
    WH_Rate = float(Device::screenWidth()) / float(Device::screenHeight());

    int theme = Game().choice.theme;
    if (theme < 0 || theme >= kThemeCount) {
        Log::Line("LevelChallenge: theme " + std::to_string(theme) + " out of range, showing theme 3");
        theme = kThemeCount - 1;
    }
    DefMaxLevelB = MenuScript::DefMaxLevel[theme];
    // Rounds up, so a partly filled last page counts: 100 levels give 114 / 15 = 7 pages.
    // ReadSetting checks the stored page against this, so it has to be set first.
    SelPageMax = (DefMaxLevelB + DefMaxPage - 1) / DefMaxPage;
    Log::Line("DefMaxLevelB =" + std::to_string(DefMaxLevelB));

    ReadSetting();
    // ReadRecord fills only the first kRecordsRead entries; any beyond those must not keep times
    // from an earlier visit.
    std::fill(std::begin(Screen().recordTime), std::end(Screen().recordTime), 0.0f);
    std::fill(std::begin(Screen().recordCount), std::end(Screen().recordCount), 0);
    InitLevelPanel();
    ReadRecord(Game().choice.theme);
    // Needs the times ReadRecord has just loaded, and takes the range-checked theme because it
    // indexes the theme names with it.
    ShowProgress(theme);
    Game().ads.showInterstitial = true;
    Screen().step = Step::ShowPage;
}

void LevelChallengeScript::ReadSetting() {
    // The page is remembered per theme. A replaced value is not written back here; the store
    // changes only in WriteSetting.
    SelPage = Get(Settings::Store(), Keys::SelPage(Game().choice.theme));
    // A damaged stored page would offer levels the theme does not have.
    if (SelPage < 0 || SelPage >= SelPageMax) {
        if (SelPage != 0) Log::Line("LevelChallenge: stored page " + std::to_string(SelPage) + " replaced by 0");
        SelPage = 0;
    }
    Game().choice.challengePage = SelPage;
}

void LevelChallengeScript::WriteSetting() {
    Set(Settings::Store(), Keys::SelPage(Game().choice.theme), SelPage);
}

void LevelChallengeScript::InitLevelPanel() {
    if (GameObject* panel = GameObject::Find("Canvas/UiPanel"))
        if (WH_Rate > 0.7f) panel->transform().SetLocalScale({1.35f, 1.35f, 1.35f});
    for (int i = 0; i < DefMaxPage; ++i) {
        std::string path = "Canvas/UiPanel/lvg_button" + std::to_string(i);
        Log::Line("InitLevelPanel " + path);
        GameObject* button = GameObject::Find(path);
        // A button or label missing from the scene leaves an empty reference, which ShowOneUseTime
        // tests before each use.
        ObjButton[i] = button;
        GameObject* name = GameObject::Find(path + "/lv_name");
        GameObject* val = GameObject::Find(path + "/lv_val");
        GameObject* next = GameObject::Find(path + "/lv_next");
        ObjTextNext[i] = next ? next->GetComponent<UiText>() : nullptr;
        if (UiText* t = ObjTextNext[i].get()) t->text.clear();
        ObjTextName[i] = name ? name->GetComponent<UiText>() : nullptr;
        ObjTextVal[i] = val ? val->GetComponent<UiText>() : nullptr;
        if (UiText* t = ObjTextName[i].get()) t->text.clear();
        if (UiText* t = ObjTextVal[i].get()) t->text.clear();
    }
}

void LevelChallengeScript::ReadRecord(int ret) {
    Log::Line("str =RunMaxLevel");
    Game().choice.challengeMaxLevel = Get(Settings::Store(), Keys::RunMaxLevel());
    Log::Line("RankAccountEnable " + std::to_string(Get(Settings::Store(), Keys::RankAccountEnable())));
    for (int level = 0; level < kRecordsRead; ++level) {
        Records::ListRecord r = Records::ReadListRecord(Settings::Store(), ret, level);
        Screen().recordTime[level] = r.time;
        Screen().recordCount[level] = Records::ChallengeShownCount(r.count);
    }
    // The limit InitPutBall uses is this fixed number. The stored value read above goes to
    // choice.challengeMaxLevel instead.
    RunMaxLevel = 100;
}

void LevelChallengeScript::ShowProgress(int theme) {
    LevelsWon = 0;
    NextLevel = -1;
    int shown = std::min(DefMaxLevelB, kRecordsRead);
    for (int level = 0; level < shown; ++level) {
        // A level counts as won when its best time reaches the smallest valid one, so the zeros of
        // unplayed levels do not count. With levels 0, 1 and 3 won, LevelsWon is 3 and NextLevel
        // is 2.
        bool won = Screen().recordTime[level] >= Records::MinValidBest;
        LevelsWon += won;
        if (!won && NextLevel < 0) NextLevel = level;
    }
    GameObject* title = GameObject::Find("Canvas/ThemeTitle");
    ObjThemeTitle = title ? title->GetComponent<UiText>() : nullptr;
    if (UiText* t = ObjThemeTitle.get())
        t->text = std::string(Texts::ThemeName[theme].Get()) + "  " +
                  Texts::Format(Texts::LevelsWon.Get(), {std::to_string(LevelsWon), std::to_string(DefMaxLevelB)});
}

void LevelChallengeScript::InitPutBall(int rep) {
    for (int i = 0; i < DefMaxPage; ++i) {
        int level = LevelOf(rep, i);
        // LevelOf can wrap to a negative number for a huge page; drawing stops there.
        if (level < 0) break;
        if (level <= RunMaxLevel) ShowOneUseTime(i, level, level < DefMaxLevelB);
    }
}

void LevelChallengeScript::ShowOneUseTime(int res, int rev, bool flag) {
    if (res < 0 || res >= DefMaxPage) return;
    if (UiText* t = ObjTextName[res].get()) t->text = std::to_string(int64_t(rev) + 1);
    bool next = flag && rev == NextLevel;
    if (UiText* t = ObjTextNext[res].get()) t->text = next ? Texts::NextLevel.Get() : "";
    // The same buttons serve all pages, so the tint and the mark are reset as well as set;
    // otherwise they would stay behind after a page turn.
    if (GameObject* b = ObjButton[res].get())
        if (auto* image = b->GetComponent<UiImage>()) image->color = next ? kNextTint : Color{};
    UiText* val = ObjTextVal[res].get();
    if (val) val->text.clear();
    // The range test must stand before the array access. The negated comparison also turns away a
    // NaN time, which a plain "less than" would let through.
    if (!flag || rev < 0 || rev >= kRecordSize || !(Screen().recordTime[rev] >= Records::MinValidBest)) return;
    if (val) val->text = Records::FormatBestTime(Screen().recordTime[rev], Screen().recordCount[rev]);
}

void LevelChallengeScript::OnButtonSel(int res) {
    if (BusyTime.Waiting()) return;
    if (res < 0 || res >= DefMaxPage) return;
    // Longer than the 0.1 second wait before the scene loads, so a second press cannot change the
    // choice in between.
    BusyTime.Set(3.2f);
    SelLevel = LevelOf(SelPage, res);
    Game().choice.level = SelLevel;
    Screen().step = Step::LevelChosen;
}

void LevelChallengeScript::OnButtonRandom() {
    if (BusyTime.Waiting()) return;
    BusyTime.Set(3.2f);
    // Drawn from the whole theme, not just the page on show.
    SelLevel = Random::Range(0, DefMaxLevelB);
    Log::Line("sel random" + std::to_string(SelPage));
    Game().choice.level = SelLevel;
    Screen().step = Step::LevelChosen;
}

void LevelChallengeScript::OnButtonLeft() {
    if (BusyTime.Waiting()) return;
    BusyTime.Set(0.2f);
    // Wraps backwards: with 7 pages, page 0 becomes 7 and then 6.
    if (SelPage <= 0) SelPage = SelPageMax;
    SelPage -= 1;
    Game().choice.challengePage = SelPage;
    InitPutBall(SelPage);
    Log::Line("sel Left" + std::to_string(SelPage));
}

void LevelChallengeScript::OnButtonRight() {
    if (BusyTime.Waiting()) return;
    BusyTime.Set(0.2f);
    SelPage = SelPage + 1 < SelPageMax ? SelPage + 1 : 0;
    Game().choice.challengePage = SelPage;
    InitPutBall(SelPage);
    Log::Line("sel right" + std::to_string(SelPage) + " " + std::to_string(SelPageMax));
}

void LevelChallengeScript::OnButtonHome() {
    if (BusyTime.Waiting()) return;
    BusyTime.Set(3.0f);
    Log::Line("sel home" + std::to_string(SelPage));
    Engine::Get().LoadScene("Menu");
}

void LevelChallengeScript::Update() {
    float dt = Time::deltaTime();
    // The countdowns run before the step machine, so a wait set in this frame starts to run down
    // in the next.
    BusyTime.Tick(dt);
    StepCount.Tick(dt);
    RunStepMachine();
}

void LevelChallengeScript::RunStepMachine() {
    switch (Screen().step) {
        case Step::ShowPage:
            InitPutBall(SelPage);
            StepCount.Set(0.1f);
            Screen().step = Step::PageShown;
            break;
        case Step::PageShown:
            if (!StepCount.Waiting()) {
                StepCount.Off();
                Screen().step = Step::Idle;
            }
            break;
        case Step::LevelChosen:
            StepCount.Set(0.1f);
            Screen().step = Step::OpenLevel;
            break;
        case Step::OpenLevel:
            if (!StepCount.Waiting()) {
                // The step moves on before the scene is loaded, so a further Update cannot load it
                // twice.
                Screen().step = Step::Left;
                // Has to run before the theme may be changed below: the key is built from
                // choice.theme, and the page must go under the key ReadSetting used. This is also
                // the only place the page is stored, so leaving for the menu keeps the old one.
                WriteSetting();
                static const char* const kScenes[] = {"MainGame0", "MainGame1", "MainGame2"};
                int theme = Game().choice.theme;
                // Themes 0 to 2 have a scene in the table and anything else becomes 3, also in the
                // shared choice: -1 opens MainGame3.
                if (theme < 0 || theme > 2) Game().choice.theme = theme = 3;
                Engine::Get().LoadScene(theme < 3 ? kScenes[theme] : "MainGame3");
            }
            break;
        default:
            break;
    }
}

void LevelChallengeScript::OnGui() {
    if (Input::GetKeyDown(Key::Escape)) Engine::Get().LoadScene("Menu");
}

}  // namespace tessera
