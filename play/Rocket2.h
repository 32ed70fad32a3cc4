#pragma once
// A celebration piece that stops after 3 s and hides "MeshRenderer2".

#include "play/FireworkPiece.h"

namespace tessera {

class Rocket2 : public FireworkPiece<Rocket2> {
public:
    static constexpr float kDelay = 3;
    static constexpr const char* kBodyName = "MeshRenderer2";
};

}  // namespace tessera
