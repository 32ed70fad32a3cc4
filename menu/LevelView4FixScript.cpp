/*
 * Drives the scrolling level list through a step kept in the shared scrollList state. Start sets
 * the first step and Update acts on the current one, while SelectItem and OnButtomHome move it on
 * to opening a level or returning to the menu. SelectItem can be called directly or reached by a
 * message of that name.
 */
#include "menu/LevelView4FixScript.h"

#include <string>

#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

const int LevelView4FixScript::MaxLevel[4] = {20, 30, 40, 40};

void LevelView4FixScript::Awake() {
    Game().olderScreens.level[0] = Game().olderScreens.level[1] = Game().olderScreens.level[2] = 0;
    // Page and theme come from the shared state, and must be set before Start, which reads the
    // records of SelThemes.
    SelPage = Game().olderScreens.page;
    SelThemes = Game().choice.theme;
}

void LevelView4FixScript::Start() {
    Online = Game().choice.online;
    ReadRecord();
    int maxLevel = SelThemes >= 0 && SelThemes < 4 ? MaxLevel[SelThemes] : 0;
    Log::Line("Clicked!" + std::to_string(maxLevel) + " " + std::to_string(SelThemes));
    StepCount.Set(0.1f);
    // The step lives in Game(), not in this object, so it could still be Left from an earlier
    // visit, and Update does nothing in that step.
    Game().olderScreens.scrollList.step = ScrollListState::Step::Start;
}

void LevelView4FixScript::ReadRecord() {
    OlderScreens::ReadRecords(SelThemes, kRecordLevels, Game().olderScreens.scrollList.recordTime,
                              Game().olderScreens.scrollList.recordCount);
}

void LevelView4FixScript::ShowMenuName() {
    // The old title goes first, so calling this again leaves no second one, and a theme outside 0
    // to 3 ends with no title.
    if (GameObject* old = MenuNameObj.get()) Destroy(old);
    MenuNameObj.reset();
    if (SelThemes < 0 || SelThemes > 3) return;
    // Prefab numbers start at 1: theme 0 loads lv_1.
    const GameObject* title = Resources::LoadPrefab("Level/LevelView4Fix/lv_" + std::to_string(SelThemes + 1));
    if (title) MenuNameObj = Instantiate(title, {0, -494.8f, -2.7f}, Quat::Identity());
}

void LevelView4FixScript::Update() {
    float dt = Time::deltaTime();
    BusyTime.Tick(dt);
    StepCount.Tick(dt);
    switch (Game().olderScreens.scrollList.step) {
        case ScrollListState::Step::Start:
            ReadRecord();
            ShowMenuName();
            StepCount.Set(0.1f);
            Game().olderScreens.scrollList.step = ScrollListState::Step::Shown;
            break;
        case ScrollListState::Step::OpenLevel:
            if (!StepCount.Waiting()) {
                // The step changes before the load is requested, so a further Update before the
                // scene is replaced does not request it again.
                Game().olderScreens.scrollList.step = ScrollListState::Step::Left;
                Engine::Get().LoadScene("MainGame");
            }
            break;
        case ScrollListState::Step::ToMenu:
            Game().olderScreens.scrollList.step = ScrollListState::Step::Left;
            Engine::Get().LoadScene("Menu");
            break;
        default:
            break;
    }
    if (Input::GetKeyDown(Key::Escape)) Engine::Get().LoadScene("Menu");
}

void LevelView4FixScript::SelectItem(int rei) {
    if (BusyTime.Waiting()) return;
    // OnButtomHome uses the same countdown, so after a choice both entry points ignore input until
    // it runs out, and the step cannot be overwritten.
    BusyTime.Set(1);
    Log::Line("SelectItem " + std::to_string(rei));
    // The number is stored as received; MainGameScript::TakeChoice later passes it through
    // OlderScreens::PlayableLevel.
    OlderScreens::SelLevelOf(SelThemes) = rei;
    Game().olderScreens.page = SelPage;
    StepCount.Set(-0.3f);
    Game().olderScreens.scrollList.step = ScrollListState::Step::OpenLevel;
}

void LevelView4FixScript::OnButtomHome() {
    if (BusyTime.Waiting()) return;
    BusyTime.Set(1);
    Game().olderScreens.scrollList.step = ScrollListState::Step::ToMenu;
}

void LevelView4FixScript::OnSelectItemMsg(const MessageArg& arg) {
    SelectItem(ArgInt(arg));
}

bool LevelView4FixScript::HandleMessage(std::string_view name, const MessageArg& arg) {
    // A new message needs an entry here that pairs its name with a handler taking a MessageArg.
    static const MessageEntry<LevelView4FixScript> kTable[] = {{"SelectItem", &LevelView4FixScript::OnSelectItemMsg}};
    return DispatchMessage(this, kTable, name, arg);
}

}  // namespace tessera
