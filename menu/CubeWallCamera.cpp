/*
 * Writes the one-cell walls' camera values into the shared game state: distance and tilt at start,
 * turn on request.
 */
#include "menu/CubeWallCamera.h"

#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "state/GameState.h"

namespace tessera {

void CubeWallCamera::AtStart() {
    Game().camera.closestDistance = 10;
    Game().camera.tiltInput = -10;
}

void CubeWallCamera::Turn(float rotX) {
    Game().camera.turnInput = rotX;
}

}  // namespace tessera
