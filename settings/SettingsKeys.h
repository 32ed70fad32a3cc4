#pragma once
// Every stored-settings key of the game, built in this one place. A key carries its type, so it is always read
// and written as that type, and reads of an absent key give the type's absent value (0, 0.0, "").

#include <string>

#include "platform/Settings.h"

namespace tessera {

struct IntKey {
    std::string name;
    static constexpr int absent = 0;
};
struct FloatKey {
    std::string name;
    static constexpr float absent = 0.0f;
};
struct StringKey {
    std::string name;
    static const std::string absent;
};

int Get(const SettingsStore& store, const IntKey& key);
float Get(const SettingsStore& store, const FloatKey& key);
std::string Get(const SettingsStore& store, const StringKey& key);
void Set(SettingsStore& store, const IntKey& key, int v);
void Set(SettingsStore& store, const FloatKey& key, float v);
void Set(SettingsStore& store, const StringKey& key, const std::string& v);

// t theme, l level (0-based), s progress slot; each becomes plain decimal text.
namespace Keys {
// Per-level records.
FloatKey RecordTime(int t, int l);
IntKey RecordCount(int t, int l);
IntKey RecordFinalAllCount(int t);
// Read by the random cube-wall screen; nothing writes them.
FloatKey RecordTimeC(int t, int l);
IntKey RecordCountC(int t, int l);

// Progress slots, in the order a save writes them.
IntKey RecordLastCheck();
IntKey RecordDateYY(int s);
IntKey RecordDateMM(int s);
IntKey RecordDateDD(int s);
IntKey RecordTimeHH(int s);
IntKey RecordTimeMM(int s);
IntKey RecordTimeSS(int s);
IntKey RecordSelLevel(int s);
IntKey RecordSelThemes(int s);
FloatKey RecordLastTime(int s);
IntKey RecordHintCount(int s);
IntKey RecordReshuffleCount(int s);
StringKey RecordProgressVal(int s);

// Menu choices, and keys that are read but never written.
IntKey SelStyle();
IntKey SelPage(int t);
IntKey RunMaxLevel();
IntKey RankAccountEnable();

// The settings page's choices (absent: the system's language, the usual volume, sound on).
IntKey Language();     // 0 the system's, 1 English, 2 Chinese
IntKey SoundVolume();  // percent, 10-100
IntKey SoundMute();    // 1 silent
}  // namespace Keys

}  // namespace tessera
