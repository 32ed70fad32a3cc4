#pragma once
// The five saved-game slots: what a slot holds, and the save, clear and read of the running game.

#include <string>

#include "platform/Settings.h"

namespace tessera {

// Length of the progress string and of the board's existence marker it is made from.
constexpr int ProgressValLength = 2570;
constexpr int ProgressSlotCount = 5;
// A slot is in use while its year lies in this range.
constexpr int ProgressFirstYear = 2020;
constexpr int ProgressLastYear = 2299;
// "RecordLastCheck" holds this plus the slot saved last; below it, no game was ever saved.
constexpr int ProgressLastCheckBase = 90;
// The longest play time a slot can hold: the play clock stops well within a day.
constexpr float ProgressMaxTime = 86400.0f;

struct ProgressSlot {
    int DateYY = 0, DateMM = 0, DateDD = 0;
    int TimeHH = 0, TimeMM = 0, TimeSS = 0;
    int SelLevel = 0;
    int SelThemes = 0;
    float LastTime = 0.0f;
    int HintCount = 0;  // negative: hints never run out
    int ReshuffleCount = 0;
    std::string ProgressVal;
    // As stored, before ReadSlot made them harmless: what tells a damaged slot.
    float StoredTime = 0.0f;
    size_t StoredLength = 0;
    // Why the slot cannot be continued; "" when it can (see Progress::SlotDamage).
    std::string Damage;
    bool InUse() const { return DateYY != 0; }
};

// The running game as the menu and the play scene know it: what a save writes.
struct RunningGame {
    int continuedSlot = -1;  // -1 for a game started new
    int newGameSlot = 0;     // where the menu set a new game to be saved
    int theme = 0;
    int level = 0;
    float runTime = 0.0f;
    int hintsLeft = 0;
    int reshufflesLeft = 0;
};

namespace Progress {
// Slot s as stored, made harmless: a year outside 2020-2299 reads as 0 (the slot is empty), a play time of 0
// or less (or not a number) as 0, a progress string longer than the marker is cut. Other fields as stored.
ProgressSlot ReadSlot(const SettingsStore& store, int s);
// What the menu's slot listing reads of slot s: theme and level only while the slot is in use, else 0. A slot in
// use is checked: Damage says why it cannot be continued (levelsOfTheme[t]: the catalogue's levels of theme t).
ProgressSlot ReadSlotListing(const SettingsStore& store, int s, const int (&levelsOfTheme)[4]);
// Why a slot cannot be continued, in a few words for the player, or "": a theme or level outside the catalogue,
// a play time that is not a number of seconds within a day, or a progress string that is not a whole marker
// (2570 characters, "0" first, every other one "0" or a face, each face an even number of times, some tile left).
std::string SlotDamage(const ProgressSlot& slot, const int (&levelsOfTheme)[4]);
// "RecordLastCheck" and every key of slot s, in one batch: a kill leaves the old slot or this one.
void WriteSlot(SettingsStore& store, int s, const ProgressSlot& slot);
// Marks slot s empty; only its year changes.
void ClearSlot(SettingsStore& store, int s);

// The slot a save goes to: the continued slot, else the one the menu set aside for a new game, else 4.
int SaveSlotNumber(int continuedSlot, int newGameSlot);
// The board's save of the running game and the existence marker (ProgressValLength characters). Each date and
// time field comes from its own reading of the clock. Returns the slot written.
int WriteProgress(SettingsStore& store, const RunningGame& game, const char* marker);
// Empties the continued slot; nothing when the game was started new (continuedSlot < 0).
void ClearProgress(SettingsStore& store, int continuedSlot);
// Reads the continued slot back into slot, and its progress string over the start of marker (ProgressValLength
// characters; entries past the string's end keep their values). Returns 1, or 0 when no game was ever saved
// (then nothing is read).
int ReadProgress(const SettingsStore& store, int continuedSlot, char* marker, ProgressSlot& slot);
}  // namespace Progress

}  // namespace tessera
