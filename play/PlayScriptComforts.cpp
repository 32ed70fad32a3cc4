// What players of the genre expect beside the game's own HUD: pause (time stands still, the board is hidden and
// the game is stored), restart, the next level after a win, and the count of pairs that can be taken now.

#include "board/MakeCube.h"
#include "board/TableName.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
bool BoardCleared() {
    return Game().board.tilesLeft <= 0 && Game().board.tilesDealt > 0;
}
}  // namespace

LevelRef NextLevelOf(int theme, int level) {
    if (theme < 0 || theme > 3) theme = 3;
    if (level + 1 < TableName::LevelCount(theme)) return {theme, level + 1};
    return {(theme + 1) % 4, 0};
}

std::string PlaySceneOf(int theme) {
    return "MainGame" + std::to_string(theme >= 0 && theme <= 2 ? theme : 3);
}

void PlayScript::InitComforts() {
    GamePaused = false;
    PausePanelObject = GameObject::Find("Canvas/PausePanel");
    auto at = [](const char* name) {
        return Ref<GameObject>(GameObject::Find(std::string("Canvas/PausePanel/Box/") + name));
    };
    PauseFocus.frame = at("Focus");
    PauseFocus.rows = {{at("ButtonResume"), at("ButtonRestart"), at("ButtonPauseExit")}};
    PauseFocus.spacePresses = false;  // Space resumes
    PauseFocus.Hide();
    Show(PausePanelObject, false);
    GameObject* pairs = GameObject::Find("Canvas/UiPanel/TextPairs");
    HudPairs = pairs ? pairs->GetComponent<UiText>() : nullptr;
    if (UiText* t = HudPairs.get()) t->text.clear();
    GameObject* record = GameObject::Find("FinalPanal/TextRecord");
    HudRecord = record ? record->GetComponent<UiText>() : nullptr;
    if (UiText* t = HudRecord.get()) t->text.clear();
    CursorObject = GameObject::Find("KeyCursor");
    Show(CursorObject, false);
    CursorShown = false;
}

bool PlayScript::CanPause() const {
    // Before the introduction ends the board may not be built yet, and a cleared board is a win on its way.
    return PlayStarted && Game().play.gameOverType == 0 && !BoardCleared() && !GamePaused;
}

void PlayScript::PauseGame() {
    if (!CanPause()) return;
    GamePaused = true;
    Time::SetTimeScale(0);
    Show(PausePanelObject, true);
    PauseFocus.row = PauseFocus.col = 0;
    PauseFocus.Place();
    PauseBusyTime = 0.3f;
    PressHeld = false;
    DragStarted = false;
    Game().camera.turnInput = 0;
    Game().camera.tiltInput = 0;
    Log::Line("Pause");
}

void PlayScript::ResumeGame() {
    if (!GamePaused) return;
    GamePaused = false;
    Time::SetTimeScale(1);
    Show(PausePanelObject, false);
    // The press that resumed must not also pick the tile under it.
    TapWait.Set(0.25f);
    PressHeld = false;
    Log::Line("Resume");
}

void PlayScript::SaveThroughBoard() {
    if (GameObject* g = BoardObject.get())
        if (auto* board = g->GetComponent<MakeCube>()) board->OnPause(true);
}

void PlayScript::OnDestroy() {
    // Whatever way the scene is left, the next one runs in normal time.
    Time::SetTimeScale(1);
}

void PlayScript::UpdatePause() {
    if (PauseBusyTime > 0) PauseBusyTime -= Time::unscaledDeltaTime();
    if (GamePaused && PauseBusyTime <= 0 && PendingAction == 0) PauseFocus.Update();
    bool key = Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Space);
    if (!key) return;
    if (GamePaused) {
        if (PauseBusyTime <= 0 && PendingAction == 0) ResumeGame();
    } else if (CanPause()) {
        PauseGame();
        SaveThroughBoard();
    }
}

void PlayScript::OnButtonPause() {
    TapWait.Set(0.25f);
    if (!CanPause()) return;
    PauseGame();
    SaveThroughBoard();
}

void PlayScript::OnButtonResume() {
    if (!GamePaused || PauseBusyTime > 0 || PendingAction != 0) return;
    ResumeGame();
}

void PlayScript::OnButtonRestart() {
    if (!GamePaused || PauseBusyTime > 0 || PendingAction != 0) return;
    PauseBusyTime = 1;
    PendingAction = 91;  // play again: a new deal of the same level
}

void PlayScript::OnButtonPauseExit() {
    if (!GamePaused || PauseBusyTime > 0 || PendingAction != 0) return;
    PauseBusyTime = 1;
    PendingAction = 90;  // the exit button's way: the board stores the game, then the level selection
}

void PlayScript::OnButtonNextLevel() {
    TapWait.Set(0.25f);
    if (Game().play.gameOverType != 2 || ButtonWait.Waiting()) return;
    PendingAction = 92;
    ButtonWait.Set(0.75f);
}

void PlayScript::GoToNextLevel() {
    ButtonWait.Set(0.5f);
    LevelRef next = NextLevelOf(Game().choice.theme, Game().choice.level);
    Log::Line("Next Level " + std::to_string(next.theme) + " " + std::to_string(next.level));
    Game().choice.theme = next.theme;
    Game().choice.level = next.level;
    Game().choice.continueSlot = false;
    Game().choice.slot = -1;
    Engine::Get().LoadScene(PlaySceneOf(next.theme));
}

void PlayScript::ShowComforts() {
    if (GamePaused || Game().play.gameOverType != 0) {
        if (GameObject* c = CursorObject.get()) c->SetActive(false);
    } else {
        UpdateCursor();
    }
    if (UiText* t = HudPairs.get())
        t->text = Game().board.tilesLeft > 0 && PlayStarted
                      ? Texts::Format(Texts::PairsLeft.Get(), {std::to_string(Game().play.pairsInShape)})
                      : std::string();
}

}  // namespace tessera
