#pragma once
// What the two board targets share: the end of one input.

#include <memory>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "state/GameState.h"

namespace tessera::fuzz {

// Nothing of an input outlives it: libFuzzer takes memory still held after a run for a possible leak and runs the
// input again under the leak checker.
inline int EndOfInput() {
    Engine::Get().LoadSceneNow("FuzzEmpty");
    Engine::Get().SetSettings(std::make_unique<MemorySettings>());
    Game().Reset();
    return 0;
}

}  // namespace tessera::fuzz
