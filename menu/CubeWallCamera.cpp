#include "menu/CubeWallCamera.h"

#ifdef TESSERA_HAVE_CAMERA_RIG
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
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
