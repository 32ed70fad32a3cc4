#pragma once
// A celebration piece that stops after 3 s and hides "MeshRenderer".

#include "play/FireworkPiece.h"

namespace tessera {

class Rocket1 : public FireworkPiece<Rocket1> {
public:
    static constexpr float kDelay = 3;
    static constexpr const char* kBodyName = "MeshRenderer";
};

}  // namespace tessera
