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
    Progress::WriteProgress(Settings::Store(), RemarkCubeExistVal);
}

void MakeCube::ClearProgress() {
    Progress::ClearProgress(Settings::Store());
}

void MakeCube::WriteOrClearProgress() {
    if (PlayScript::GameOverType != 0) {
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
