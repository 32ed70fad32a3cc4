/*
 * Turns stored times and win counts into what the screens show, and books a won level. Times read
 * for showing pass through CleanTime, while WriteRecord compares against the raw stored best. The
 * theme's count is carried on from the LevelRecord read at the scene start; the level's best and
 * count are read anew at the win.
 */
#include "settings/Records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "settings/SettingsKeys.h"

namespace tessera::Records {

namespace {
// Damaged values (negative, NaN) read as no time.
float CleanTime(float t) {
    return std::isfinite(t) && t > 0.0f ? t : 0.0f;
}
}  // namespace

ShownTime ShowTime(float seconds) {
    // Cut, never rounded: 59.9996 s is still 00:59. A damaged time beyond three digits of minutes shows as 999:59.
    double t = std::min(double(CleanTime(seconds)), double(MaxShownSeconds));
    long long whole = static_cast<long long>(t);
    return {int(whole / 60), int(whole % 60)};
}

std::string FormatBestTime(float seconds, int count) {
    ShownTime shown = ShowTime(seconds);
    char buf[64];
    // Two digits are a minimum, not a limit: 100 minutes prints as 100:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d(%d)", shown.minutes, shown.seconds,
                  std::clamp(count, 0, DefMaxLevelCount));
    return buf;
}

LevelRecord ReadRecord(const SettingsStore& store, int t, int l) {
    LevelRecord r;
    r.RecordFinalAllCount = Get(store, Keys::RecordFinalAllCount(t));
    r.RecordCount = Get(store, Keys::RecordCount(t, l));
    r.RecordTime = CleanTime(Get(store, Keys::RecordTime(t, l)));
    r.RecordTimeFormatted = FormatBestTime(r.RecordTime, r.RecordCount);
    return r;
}

bool WriteRecord(SettingsStore& store, int t, int l, float time, LevelRecord& held) {
    // Written as a negation so that NaN is turned away too; exactly 5 seconds counts.
    if (!(time >= MinRecordedTime)) return false;
    // No cap on the theme's wins; wraps rather than overflowing.
    held.RecordFinalAllCount = int(unsigned(held.RecordFinalAllCount) + 1u);
    Set(store, Keys::RecordFinalAllCount(t), held.RecordFinalAllCount);
    float best = Get(store, Keys::RecordTime(t, l));
    // An absent best reads as 0, below 2, so a first win is stored; a NaN best is replaced the
    // same way. held keeps its old best time and level count.
    if (!(best >= MinValidBest) || time < best) Set(store, Keys::RecordTime(t, l), time);
    int count = Get(store, Keys::RecordCount(t, l));
    if (count < DefMaxLevelCount) Set(store, Keys::RecordCount(t, l), count + 1);
    return true;
}

ListRecord ReadListRecord(const SettingsStore& store, int t, int l) {
    return {CleanTime(Get(store, Keys::RecordTime(t, l))), Get(store, Keys::RecordCount(t, l))};
}

ListRecord ReadListRecordC(const SettingsStore& store, int t, int l) {
    return {CleanTime(Get(store, Keys::RecordTimeC(t, l))), Get(store, Keys::RecordCountC(t, l))};
}

int ChallengeShownCount(int count) {
    // Both 999 and 1000 show as 999; a negative count passes through unchanged.
    return count >= 1000 ? 999 : count;
}

int OlderScreenCount(int count) {
    return count < 0 ? 0 : count;
}

}  // namespace tessera::Records
