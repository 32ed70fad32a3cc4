/*
 * Picks each text's form by the current language flag, lists the two-language entries and fills
 * numbered placeholders.
 */
#include "state/Texts.h"

#include <iterator>

#include "state/GameState.h"

namespace tessera {

const char* Words::Get() const {
    return Game().chinese ? zh : en;
}

namespace Texts {

// A new entry must be added here by hand. The pointers stay valid for the whole run, as they refer
// to constants.
std::vector<const Words*> All() {
    std::vector<const Words*> all;
    auto add = [&](const auto& list) {
        for (const Words& w : list) all.push_back(&w);
    };
    add(BannerStyle);
    add(CardTheme);
    add(ThemeName);
    add(OlderScreenName);
    for (const Words* w : {&LevelsWon, &NextLevel, &SlotLevel, &CellLevel, &HudLevel, &DamagedSlot, &OlderScreens,
                           &RandomLevels, &LevelList})
        all.push_back(w);
    add(StyleName);
    for (const Words* w :
         {&Paused,       &Resume,  &Restart,       &Exit,    &PairsLeft,  &NewBestTime, &SettingsTitle, &Language,
          &SoundHeading, &Volume,  &Mute,          &SoundOn, &SoundOff,   &TileStyle,   &ResetRecords,  &ResetQuestion,
          &ResetYes,     &ResetNo, &RecordsErased, &Back,    &CannotSave, &KeepsTrying})
        all.push_back(w);
    return all;
}

std::string Format(const char* pattern, const std::vector<std::string>& args) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        // The tests run left to right and stop at the terminating zero, so a brace at the end is
        // not read past.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            size_t i = size_t(p[1] - '0');
            // A missing argument leaves a gap: "{0} of {1} won" with only "12" gives "12 of  won".
            // Inserted text is not searched for placeholders.
            if (i < args.size()) out += args[i];
            p += 2;
            continue;
        }
        out += *p;
    }
    return out;
}

}  // namespace Texts
}  // namespace tessera
