/*
 * Saves, lists, reads back and clears saved games, each a group of keys that share a slot number.
 * A save picks its slot with SaveSlotNumber, stamps it with the clock and stores it through
 * WriteSlot. Reading goes through ReadSlot, which replaces values that could do harm but keeps the
 * raw play time and length, so that SlotDamage can still judge what was stored. A nonzero year is
 * what makes a slot in use, so clearing a slot writes just that.
 */
#include "settings/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Device.h"
#include "platform/Log.h"
#include "settings/SettingsKeys.h"

namespace tessera::Progress {

namespace {
bool ValidSlot(int s) {
    return s >= 0 && s < ProgressSlotCount;
}
}  // namespace

ProgressSlot ReadSlot(const SettingsStore& store, int s) {
    ProgressSlot slot;
    slot.DateYY = Get(store, Keys::RecordDateYY(s));
    // The year doubles as the in-use flag: a stored 1970 turns into 0 and InUse() becomes false.
    if (slot.DateYY < ProgressFirstYear || slot.DateYY > ProgressLastYear) slot.DateYY = 0;
    slot.DateMM = Get(store, Keys::RecordDateMM(s));
    slot.DateDD = Get(store, Keys::RecordDateDD(s));
    slot.TimeHH = Get(store, Keys::RecordTimeHH(s));
    slot.TimeMM = Get(store, Keys::RecordTimeMM(s));
    slot.TimeSS = Get(store, Keys::RecordTimeSS(s));
    slot.SelLevel = Get(store, Keys::RecordSelLevel(s));
    slot.SelThemes = Get(store, Keys::RecordSelThemes(s));
    float t = Get(store, Keys::RecordLastTime(s));
    // Kept raw for SlotDamage: a stored -3 becomes 0 in LastTime and would pass there for a valid
    // time.
    slot.StoredTime = t;
    slot.LastTime = std::isfinite(t) && t > 0.0f ? t : 0.0f;
    slot.HintCount = Get(store, Keys::RecordHintCount(s));
    slot.ReshuffleCount = Get(store, Keys::RecordReshuffleCount(s));
    slot.ProgressVal = Get(store, Keys::RecordProgressVal(s));
    // Must be taken before the cut below: a string of 3000 characters would otherwise look like a
    // whole one of 2570.
    slot.StoredLength = slot.ProgressVal.size();
    if (slot.ProgressVal.size() > size_t(ProgressValLength)) slot.ProgressVal.resize(ProgressValLength);
    return slot;
}

// An empty Damage alone does not mean the slot can be continued: an unused slot has it too, so
// InUse() must be asked as well.
ProgressSlot ReadSlotListing(const SettingsStore& store, int s, const int (&levelsOfTheme)[4]) {
    ProgressSlot slot = ReadSlot(store, s);
    if (!slot.InUse())
        slot.SelLevel = slot.SelThemes = 0;
    else
        slot.Damage = SlotDamage(slot, levelsOfTheme);
    return slot;
}

namespace {
// Face codes a tile can show: suit x 16 + rank, as the progress string writes them (code 48 + face).
bool IsFaceCharacter(char c) {
    // 'A' is 65, so face 17: suit 1, rank 1. The last suit stops at rank 7: 'g' is 103, face 55 =
    // 3 x 16 + 7.
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'I') || (c >= 'Q' && c <= 'Y') || (c >= 'a' && c <= 'g');
}
}  // namespace

std::string SlotDamage(const ProgressSlot& slot, const int (&levelsOfTheme)[4]) {
    // The theme has to be tested first, because the next test uses it as an index into
    // levelsOfTheme.
    if (slot.SelThemes < 0 || slot.SelThemes > 3) return "theme " + std::to_string(slot.SelThemes) + " does not exist";
    // The message counts from 1. Widening the level to 64 bits first keeps the + 1 from
    // overflowing on the largest int.
    if (slot.SelLevel < 0 || slot.SelLevel >= levelsOfTheme[slot.SelThemes])
        return "level " + std::to_string(int64_t(slot.SelLevel) + 1) + " is not in theme " +
               std::to_string(slot.SelThemes + 1);
    const float t = slot.StoredTime;
    // NaN makes both comparisons false, so it takes isfinite to catch it. Exactly 86400 still
    // passes.
    if (!std::isfinite(t) || t < 0.0f || t > ProgressMaxTime) return "its play time is not a real time";
    // StoredLength reveals a string that ReadSlot cut; the size makes the index 0 below valid.
    if (slot.StoredLength != size_t(ProgressValLength) || slot.ProgressVal.size() != size_t(ProgressValLength))
        return "its board is " + std::to_string(slot.StoredLength) + " characters, not " +
               std::to_string(ProgressValLength);
    if (slot.ProgressVal[0] != '0') return "its board does not start with an empty place";
    int count[256] = {};
    int tiles = 0;
    for (char c : slot.ProgressVal) {
        if (c == '0') continue;
        if (!IsFaceCharacter(c)) return "its board holds a face that does not exist";
        ++count[static_cast<unsigned char>(c)];
        ++tiles;
    }
    // Pairs leave together and a reshuffle only moves faces, so every face is left an even number of times.
    for (int n : count)
        if (n % 2) return "its board has a face without a partner";
    // A board of nothing but '0' has even counts throughout and gets past the pair test, so it
    // needs its own.
    if (tiles == 0) return "its board has no tiles left";
    return "";
}

void WriteSlot(SettingsStore& store, int s, const ProgressSlot& slot) {
    // The batch lasts as long as this named object, so it has to be declared before the first Set.
    SettingsStore::Batch batch(store);
    // Slot 3 stores 93. Any valid slot gives at least 90, the mark ReadProgress looks for.
    Set(store, Keys::RecordLastCheck(), ProgressLastCheckBase + s);
    Set(store, Keys::RecordDateYY(s), slot.DateYY);
    Set(store, Keys::RecordDateMM(s), slot.DateMM);
    Set(store, Keys::RecordDateDD(s), slot.DateDD);
    Set(store, Keys::RecordTimeHH(s), slot.TimeHH);
    Set(store, Keys::RecordTimeMM(s), slot.TimeMM);
    Set(store, Keys::RecordTimeSS(s), slot.TimeSS);
    Set(store, Keys::RecordSelLevel(s), slot.SelLevel);
    Set(store, Keys::RecordSelThemes(s), slot.SelThemes);
    Set(store, Keys::RecordLastTime(s), slot.LastTime);
    Set(store, Keys::RecordHintCount(s), slot.HintCount);
    Set(store, Keys::RecordReshuffleCount(s), slot.ReshuffleCount);
    Set(store, Keys::RecordProgressVal(s), slot.ProgressVal.substr(0, ProgressValLength));
}

// The old board, level and times stay in the store, so ReadSlotListing has to zero the theme and
// level of an unused slot itself.
void ClearSlot(SettingsStore& store, int s) {
    SettingsStore::Batch batch(store);
    Set(store, Keys::RecordDateYY(s), 0);
}

int SaveSlotNumber(int continuedSlot, int newGameSlot) {
    // Only -1 or a slot number is ever set; anything else is treated as -1 so that the save lands in a slot the
    // menu lists.
    if (ValidSlot(continuedSlot)) return continuedSlot;
    // For example (2, 0) gives 2, (-1, 3) gives 3 and (-1, 7) gives 4.
    if (ValidSlot(newGameSlot)) return newGameSlot;
    return ProgressSlotCount - 1;
}

int WriteProgress(SettingsStore& store, const RunningGame& game, const char* marker) {
    Log::Line("WriteProgressA000 --   " + std::to_string(game.continuedSlot));
    int s = SaveSlotNumber(game.continuedSlot, game.newGameSlot);
    Log::Line("WriteProgressA111 --   " + std::to_string(s));
    ProgressSlot slot;
    slot.DateYY = Device::Now().year;
    slot.DateMM = Device::Now().month;
    slot.DateDD = Device::Now().day;
    slot.TimeHH = Device::Now().hour;
    slot.TimeMM = Device::Now().minute;
    slot.TimeSS = Device::Now().second;
    slot.SelLevel = game.level;
    slot.SelThemes = game.theme;
    slot.LastTime = game.runTime;
    slot.HintCount = game.hintsLeft;
    slot.ReshuffleCount = game.reshufflesLeft;
    // Takes exactly 2570 characters without looking for a terminator, so marker must hold that
    // many. With a null marker the board is written empty, which SlotDamage reports as damage.
    if (marker) slot.ProgressVal.assign(marker, size_t(ProgressValLength));
    WriteSlot(store, s, slot);
    Log::Line("WriteProgressA ");
    return s;
}

void ClearProgress(SettingsStore& store, int continuedSlot) {
    if (continuedSlot < 0) return;
    Log::Line("ClearProgress");
    ClearSlot(store, continuedSlot);
}

int ReadProgress(const SettingsStore& store, int continuedSlot, char* marker, ProgressSlot& slot) {
    // slot is replaced before the test below, so it changes even when 0 is returned; marker is
    // touched only on the way to 1.
    slot = ReadSlot(store, continuedSlot);
    // Below the mark no game was ever saved; but a slot that is there (the listing offers it) is read all the
    // same: a file that lost the mark must not turn a continued game into an empty board saved over its slot.
    if (Get(store, Keys::RecordLastCheck()) < ProgressLastCheckBase && !slot.InUse()) return 0;
    // ReadSlot has cut the string to 2570 at most, which bounds this copy. No terminator is added.
    if (marker) std::copy(slot.ProgressVal.begin(), slot.ProgressVal.end(), marker);
    return 1;
}

}  // namespace tessera::Progress
