#pragma once
// The running game as the save slots see it: the shared game state on one side, the stored slots on the other.

#include "platform/Settings.h"
#include "settings/Progress.h"

namespace tessera {

// The game being played now, as a save writes it.
RunningGame RunningGameNow();
// Saves the running game with the existence marker into its slot; returns the slot written.
int SaveRunningGame(SettingsStore& store, const char* marker);
// Empties the continued slot; nothing for a game started new.
void ClearRunningGame(SettingsStore& store);
// Reads the continued slot back: hints, reshuffles, level and theme become the running game's, the play time goes
// to recordLastTime and the progress string over the start of marker. Returns 1, or 0 when no game was ever saved.
int RestoreRunningGame(const SettingsStore& store, char* marker, float& recordLastTime);
// Why a saved board does not fit its level, or "": measured by a trial restore on a board of its own (once for each
// level text), removed again at once. The running scene and the shared game state are left as they were.
std::string SavedBoardMismatch(int theme, int level, const std::string& progress);

}  // namespace tessera
