#pragma once
// A celebration piece that stops after 3 s and hides "MeshRenderer4".

#include "play/FireworkPiece.h"

namespace tessera {

class Rocket4 : public FireworkPiece<Rocket4> {
public:
    static constexpr float kDelay = 3;
    static constexpr const char* kBodyName = "MeshRenderer4";
};

}  // namespace tessera
