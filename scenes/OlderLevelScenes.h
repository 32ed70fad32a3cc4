#pragma once
// The older level screens, each in a scene of its own, the bridge scene "MainGame" they load, and the templates
// they clone. No screen of the game opens them; the menu's help page lists them.

#include <string>
#include <vector>

namespace tessera {

class Transform;

inline constexpr const char* kLevelScrollScene = "LevelScroll";          // LevelView4FixScript
inline constexpr const char* kLevelCubeWallScene = "LevelCubeWall";      // LevelScript
inline constexpr const char* kLevelCubeSingleScene = "LevelCubeSingle";  // LevelSingleScript
inline constexpr const char* kLevelCubeRandomScene = "LevelCubeRandom";  // LevelRandScript
inline constexpr const char* kMainGameScene = "MainGame";

struct Words;
struct OlderLevelScreen {
    const char* scene;
    const Words* label;
};
const std::vector<OlderLevelScreen>& OlderLevelScreens();

void RegisterOlderLevelScenes();
// A small row of buttons under the menu's help page, one per older screen.
void AddOlderScreensEntry(Transform* helpPage);

}  // namespace tessera
