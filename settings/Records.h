#pragma once
// Best times and win counts of the levels, and the rules by which a won level updates them.

#include <string>

#include "platform/Settings.h"

namespace tessera {

// What the play scene holds of its level's records from the scene start on.
struct LevelRecord {
    float RecordTime = 0.0f;          // best time in seconds; 0 for none or a damaged value
    std::string RecordTimeFormatted;  // "mm:ss(count)"
    int RecordCount = 0;              // wins of the level
    int RecordFinalAllCount = 0;      // wins in the whole theme
};

namespace Records {
constexpr int DefMaxLevelCount = 999999;
constexpr float MinRecordedTime = 5.0f;  // shorter wins are not recorded (and a best below it is not shown)
constexpr float MinValidBest = 2.0f;     // a stored best below this counts as no best at all

// Longest time shown: three digits of minutes.
constexpr int MaxShownSeconds = 999 * 60 + 59;
// Whole minutes (hours folded in) and whole seconds of a time, cut to whole seconds; damaged times read as 0 and
// times beyond MaxShownSeconds as that.
struct ShownTime {
    int minutes = 0, seconds = 0;
};
ShownTime ShowTime(float seconds);
// "mm:ss" of ShowTime, then "(" count ")" with the count kept to 0-999999: 83.4 s, 3 wins -> 01:23(3).
std::string FormatBestTime(float seconds, int count);

// Theme t, level l (0-based).
LevelRecord ReadRecord(const SettingsStore& store, int t, int l);
// A win in `time` seconds. `held` is what ReadRecord gave at the scene start; its theme count goes up with the
// stored one. Returns false when the time is too short to count and nothing was written.
bool WriteRecord(SettingsStore& store, int t, int l, float time, LevelRecord& held);

// A level list's view of one level: time 0 or less read as 0, count as stored.
struct ListRecord {
    float time = 0.0f;
    int count = 0;
};
ListRecord ReadListRecord(const SettingsStore& store, int t, int l);
// The random cube-wall screen's records, which nothing writes.
ListRecord ReadListRecordC(const SettingsStore& store, int t, int l);
// The challenge screen shows 1000 wins or more as 999; the older screens show a negative count as 0.
int ChallengeShownCount(int count);
int OlderScreenCount(int count);
}  // namespace Records

}  // namespace tessera
