#pragma once
// A celebration piece that stops after 3 s and hides "MeshRenderer5".

#include "play/FireworkPiece.h"

namespace tessera {

class Rocket5 : public FireworkPiece<Rocket5> {
public:
    static constexpr float kDelay = 3;
    static constexpr const char* kBodyName = "MeshRenderer5";
};

}  // namespace tessera
