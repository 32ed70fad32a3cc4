#pragma once
// A button holder for scene bindings; it does nothing of its own, and no scene of the game attaches it.

#include "platform/Object.h"

namespace tessera {

// PlayBottonScript and BottonProc1 in the game's design.
class PlayButtonScript : public Cloneable<PlayButtonScript, Behaviour> {
public:
    void Start() override {}
    void ButtonProc1() {}
};

}  // namespace tessera
