#pragma once
// The play camera rig's shared values as the one-cell walls set them.

namespace tessera {

struct CubeWallCamera {
    // Close distance 10 and a tilt step of -10.
    static void AtStart();
    // The rig's turn step, written on every frame tick.
    static void Turn(float rotX);
};

}  // namespace tessera
