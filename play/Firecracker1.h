#pragma once
// A celebration piece that stops after 7 s and hides "MeshRenderer1".

#include "play/FireworkPiece.h"

namespace tessera {

class Firecracker1 : public FireworkPiece<Firecracker1> {
public:
    static constexpr float kDelay = 7;
    static constexpr const char* kBodyName = "MeshRenderer1";
};

}  // namespace tessera
