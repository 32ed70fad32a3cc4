#pragma once
// A celebration piece that stops after 5 s and hides "MeshRenderer2".

#include "play/FireworkPiece.h"

namespace tessera {

class Firecracker2 : public FireworkPiece<Firecracker2> {
public:
    static constexpr float kDelay = 5;
    static constexpr const char* kBodyName = "MeshRenderer2";
};

}  // namespace tessera
