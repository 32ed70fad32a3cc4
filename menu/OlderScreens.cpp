/*
 * Gives the older level screens access to chosen levels and records, and maps the endless level
 * numbers they show onto playable ones. It keeps no state of its own: choices live in Game() and
 * records in the settings store.
 */
#include "menu/OlderScreens.h"

#include <charconv>
#include <cstdio>

#include "menu/MenuScript.h"
#include "platform/Settings.h"
#include "settings/Records.h"
#include "state/GameState.h"

namespace tessera {

// Returns a reference, so callers both read and set the choice through it.
int& OlderScreens::SelLevelOf(int theme) {
    if (theme >= 0 && theme < 3) return Game().olderScreens.level[theme];
    return Game().olderScreens.levelOtherTheme;
}

void OlderScreens::ReadRecords(int theme, int count, float* times, int* counts, bool randomWall) {
    const SettingsStore& store = Settings::Store();
    for (int l = 0; l < count; ++l) {
        Records::ListRecord r =
            randomWall ? Records::ReadListRecordC(store, theme, l) : Records::ReadListRecord(store, theme, l);
        times[l] = r.time;
        counts[l] = Records::OlderScreenCount(r.count);
    }
}

int OlderScreens::PlayTheme(int theme) {
    return theme >= 0 && theme < 3 ? theme : 3;
}

int OlderScreens::PlayableLevel(int theme, int level) {
    int n = MenuScript::DefMaxLevel[PlayTheme(theme)];
    // The remainder keeps the sign of level, so negatives are shifted up. With 45 levels, 45 gives
    // 0, and -1 gives -1, then 44.
    int m = level % n;
    return m < 0 ? m + n : m;
}

std::string OlderScreens::VecText(Vec3 v) {
    char buf[96];
    // Very large values are cut off at the buffer's end instead of overrunning it.
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", double(v.x), double(v.y), double(v.z));
    return buf;
}

std::string OlderScreens::RectText(Rect r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", double(r.x), double(r.y),
                  double(r.width), double(r.height));
    return buf;
}

}  // namespace tessera
