#pragma once
// A celebration piece that stops after 10 s and hides "MeshRenderer3".

#include "play/FireworkPiece.h"

namespace tessera {

class Firecracker3 : public FireworkPiece<Firecracker3> {
public:
    static constexpr float kDelay = 10;
    static constexpr const char* kBodyName = "MeshRenderer3";
};

}  // namespace tessera
