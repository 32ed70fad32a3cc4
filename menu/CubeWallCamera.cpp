#include "menu/CubeWallCamera.h"

#if __has_include("play/OrbitCameraRig.h")
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#define TESSERA_HAVE_CAMERA_RIG 1
#endif

namespace tessera {

void CubeWallCamera::AtStart() {
#ifdef TESSERA_HAVE_CAMERA_RIG
    CameraDistanceKeeper::closestDistance1 = 10;
    OrbitCameraRig::RotYVal = -10;
#endif
}

void CubeWallCamera::Turn([[maybe_unused]] float rotX) {
#ifdef TESSERA_HAVE_CAMERA_RIG
    OrbitCameraRig::RotXVal = rotX;
#endif
}

}  // namespace tessera
