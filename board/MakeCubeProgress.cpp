// Saving and clearing the running game's progress slot: on leaving for the menu and on every pause change.

#include "board/MakeCube.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "play/PlayScript.h"
#include "settings/Progress.h"

namespace tessera {

void MakeCube::WriteProgress() {
    SavedSlot = Progress::WriteProgress(Settings::Store(), RemarkCubeExistVal);
}

void MakeCube::ClearProgress() {
    // A game started new has no continued slot, but once saved it has one: a win must empty it too, or the menu
    // would offer to continue a level already won.
    if (SavedSlot >= 0 && SavedSlot != MenuScript::SelProgress) {
        Log::Line("ClearProgress");
        Progress::ClearSlot(Settings::Store(), SavedSlot);
        return;
    }
    Progress::ClearProgress(Settings::Store());
}

void MakeCube::WriteOrClearProgress() {
    // A board emptied by its last pair is won even before the play scene has seen it (exit or pause within the
    // half second before the win is detected).
    const bool cleared = LevelStarted && CardAmount <= 0 && CardDefAmount > 0;
    if (PlayScript::GameOverType != 0 || cleared) {
        ClearProgress();
        MenuScript::SelContinue = false;
    } else if (CardAmount > 0) {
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
    if (RunStatus != 100) return;
    RunStatus = 0;
    Log::Line("WriteProgressStart on leaving");
    WriteOrClearProgress();
}

}  // namespace tessera
