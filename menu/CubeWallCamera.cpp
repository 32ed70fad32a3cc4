#include "menu/CubeWallCamera.h"

#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"

namespace tessera {

void CubeWallCamera::AtStart() {
    CameraDistanceKeeper::closestDistance1 = 10;
    OrbitCameraRig::RotYVal = -10;
}

void CubeWallCamera::Turn(float rotX) {
    OrbitCameraRig::RotXVal = rotX;
}

}  // namespace tessera
