/*
 * Passes the older level screens' choice on to the play scenes. Start calls TakeChoice, which
 * turns the chosen theme and level into playable ones, stores them in the shared choice and
 * returns the name of the scene to load.
 */
#include "menu/MainGameScript.h"

#include <string>

#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "state/GameState.h"

namespace tessera {

std::string MainGameScript::TakeChoice() {
    // The random wall keeps its level in a field of its own and counts as theme 0, whatever theme
    // is currently chosen.
    bool wall9 = Game().olderScreens.openedWith == OlderScreenChoice::RandomWallLevel;
    int theme = wall9 ? 0 : Game().choice.theme;
    int chosen = wall9 ? Game().olderScreens.randomWallLevel : OlderScreens::SelLevelOf(theme);
    int playTheme = OlderScreens::PlayTheme(theme);
    int level = OlderScreens::PlayableLevel(theme, chosen);
    if (level != chosen)
        Log::Line("MainGame: level " + std::to_string(chosen) + " is not in theme " + std::to_string(playTheme) +
                  ", playing " + std::to_string(level));
    Game().choice.theme = playTheme;
    Game().choice.level = level;
    // Resets what MenuScript::TaskProgressOnClick sets, so a slot picked earlier is not continued
    // in place of this level.
    Game().choice.continueSlot = false;
    Game().choice.slot = -1;
    Log::Line("MainGame " + std::to_string(playTheme) + " " + std::to_string(level));
    return "MainGame" + std::to_string(playTheme);
}

void MainGameScript::Start() {
    Engine::Get().LoadScene(TakeChoice());
}

}  // namespace tessera
