#pragma once
// A button holder for scene bindings; it does nothing of its own, and no scene of the game attaches it.

#include "platform/Object.h"

namespace tessera {

class PlayBottonScript : public Cloneable<PlayBottonScript, Behaviour> {
public:
    void Start() override {}
    void BottonProc1() {}
};

}  // namespace tessera
