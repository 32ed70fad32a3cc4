#pragma once
// A small camera mover for scene bindings: bounded steps of turning, zooming and sliding, each a short timed move.
// The play scene drives its camera through the rig instead; no scene of the game attaches this one.

#include "platform/Object.h"

namespace tessera {

class CameraProc : public Cloneable<CameraProc, Behaviour> {
public:
    void Update() override;
    void Step(float dt);

    void CamMoveX(float val);
    void CamMoveY(float val);
    void CamZoom(float val);
    void CamZoom1(float val);
    void CamRotX(float val);
    void CamRotY(float val);

    Ref<GameObject> target;
    float TargetXSpeed = 0;
    float CamRotXTime = 0;
    float TargetYSpeed = 0;
    float CamRotYTime = 0;
    float CamZoomIOSpeed = 0;
    float CamZoomTime = 0;
    float CamZoomVal = 0;
    float CamMoveXSpeed = 0;
    float CamMoveXTime = 0;
    int CamMoveXCount = 0;
    float CamMoveYSpeed = 0;
    float CamMoveYTime = 0;
    int CamMoveYCount = 0;
};

}  // namespace tessera
