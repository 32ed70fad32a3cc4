#pragma once
// What the older level screens (the scrolling list and the cube walls) share: the checked way to a theme's chosen
// level, the records they read, and the text forms of their diagnostic lines.

#include <string>

#include "platform/Math.h"

namespace tessera {

struct OlderScreens {
    // The menu keeps a chosen level for themes 0-2 only; a choice made for any other theme is kept here.
    // The slot a choice for the theme goes to: the menu's SelLevel element, or SelLevelOther.
    static int& SelLevelOf(int theme);

    // Records of levels 0 .. count - 1 of a theme into the arrays, times and counts of 0 or less read as 0.
    // randomWall reads the random wall's own keys ("RecordTimeC" ...).
    static void ReadRecords(int theme, int count, float* times, int* counts, bool randomWall = false);

    // Level number seen on a screen -> a level the theme's play scene has: numbers beyond the theme's levels and
    // negative ones (the list is endless both ways) wrap around.
    static int PlayableLevel(int theme, int level);
    // 0-2 stay, everything else is the last theme, as the play scenes are chosen.
    static int PlayTheme(int theme);

    // "(x, y, z)" with one decimal, the way vectors appear in the log.
    static std::string VecText(Vec3 v);
    // "(x:.., y:.., width:.., height:..)" with two decimals.
    static std::string RectText(Rect r);
};

}  // namespace tessera
