#pragma once
// Everything the game registers with the engine: scenes by name and templates by resource path.

namespace tessera {

inline constexpr const char* kStartScene = "Start";
void RegisterGame();

}  // namespace tessera
