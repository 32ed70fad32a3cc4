#pragma once
// The main menu and the challenge level selection, and the slot entry template of the menu's progress panel.

namespace tessera {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelChallengeScene = "LevelChallenge";

void RegisterMenuScenes();

}  // namespace tessera
