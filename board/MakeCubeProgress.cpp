// Saving and clearing the running game's progress slot: on leaving for the menu and on every pause change.

#include <algorithm>
#include <iterator>
#include <map>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/SavedGame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "settings/Progress.h"
#include "state/GameState.h"

namespace tessera {

RunningGame RunningGameNow() {
    const GameState& g = Game();
    return {g.choice.slot,  g.choice.newGameSlot, g.choice.theme,       g.choice.level,
            g.play.runTime, g.play.hintsLeft,     g.play.reshufflesLeft};
}

int SaveRunningGame(SettingsStore& store, const char* marker) {
    return Progress::WriteProgress(store, RunningGameNow(), marker);
}

void ClearRunningGame(SettingsStore& store) {
    Progress::ClearProgress(store, Game().choice.slot);
}

int RestoreRunningGame(const SettingsStore& store, char* marker, float& recordLastTime) {
    ProgressSlot slot;
    if (!Progress::ReadProgress(store, Game().choice.slot, marker, slot)) return 0;
    recordLastTime = slot.LastTime;
    Game().play.hintsLeft = slot.HintCount;
    Game().play.reshufflesLeft = slot.ReshuffleCount;
    Game().choice.level = slot.SelLevel;
    Game().choice.theme = slot.SelThemes;
    return 1;
}

std::string SavedBoardMismatch(int theme, int level, const std::string& progress) {
    char marker[sizeof Game().board.existence];
    std::fill(std::begin(marker), std::end(marker), '0');
    std::copy_n(progress.begin(), std::min(progress.size(), sizeof marker), marker);
    // The tile indices a level hands out depend on its texts alone: a trial build per level text is enough, and the
    // menu asks for every slot each time it lists them.
    static std::map<std::string, int> indicesByTexts;
    const std::string texts = MakeCube::LevelTexts(theme, level);
    auto known = texts.empty() ? indicesByTexts.end() : indicesByTexts.find(texts);
    int indices;
    if (known != indicesByTexts.end()) {
        indices = known->second;
    } else {
        const GameState before = Game();
        const size_t roots = Engine::Get().Roots().size();
        Game().choice.theme = theme;
        Game().boardErrors.clear();
        std::copy(std::begin(marker), std::end(marker), Game().board.existence);
        MakeCube* board = BuildBoardScene();
        board->ContinueSavedGame(level);
        indices = board->TileIndexEnd();
        Engine::Get().DiscardRootsFrom(roots);
        Game() = before;
        if (!texts.empty()) {
            if (indicesByTexts.size() >= 16) indicesByTexts.clear();
            indicesByTexts.emplace(texts, indices);
        }
    }
    const MakeCube::BoardFit fit = MakeCube::SavedBoardFit(marker, indices);
    return fit.beyond || fit.odd ? "its board does not fit the level" : "";
}

void MakeCube::WriteProgress() {
    Game().board.savedSlot = SaveRunningGame(Settings::Store(), Game().board.existence);
}

void MakeCube::ClearProgress() {
    // A game started new has no continued slot, but once saved it has one: a win must empty it too, or the menu
    // would offer to continue a level already won.
    const int saved = Game().board.savedSlot;
    if (saved >= 0 && saved != Game().choice.slot) {
        Log::Line("ClearProgress");
        Progress::ClearSlot(Settings::Store(), saved);
        return;
    }
    ClearRunningGame(Settings::Store());
}

void MakeCube::WriteOrClearProgress() {
    // A board emptied by its last pair is won even before the play scene has seen it (exit or pause in the half
    // second before the win is detected).
    const bool cleared = LevelStarted && Game().board.tilesLeft <= 0 && Game().board.tilesDealt > 0;
    if (Game().play.gameOverType != 0 || cleared) {
        ClearProgress();
        Game().choice.continueSlot = false;
    } else if (Game().board.tilesLeft > 0) {
        WriteProgress();
    }
}

void MakeCube::WriteProgressStart() {
    Log::Line("WriteProgressStart");
    WriteOrClearProgress();
    Engine::Get().LoadScene("Menu");
}

void MakeCube::OnPause(bool paused) {
    // Going to the background and coming back both store the game: either may be the last chance.
    Log::Line(std::string("OnApplicationPause ") + (paused ? "True" : "False"));
    WriteOrClearProgress();
}

void MakeCube::OnQuit() {
    Log::Line("OnApplicationQuit");
}

void MakeCube::OnDestroy() {
    // The play scene may ask to leave after this frame's board cycle has run; its scene load then ends the board
    // before the cycle sees the request. The game is still stored, before the next scene starts.
    if (Game().board.runStatus != 100) return;
    Game().board.runStatus = 0;
    Log::Line("WriteProgressStart on leaving");
    WriteOrClearProgress();
}

}  // namespace tessera
