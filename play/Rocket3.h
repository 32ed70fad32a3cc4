#pragma once
// A rocket that stops after 2 s and stays visible.

#include "play/FireworkPiece.h"

namespace tessera {

class Rocket3 : public FireworkPiece<Rocket3> {
public:
    static constexpr float kDelay = 2;
    static constexpr const char* kBodyName = "";
};

}  // namespace tessera
