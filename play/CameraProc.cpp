/*
 * Moves a camera in short timed bursts. A request to slide, zoom or turn sideways about the target
 * stores a speed and starts a timer, which Step spends frame by frame. Requests made while their
 * own timer runs are dropped.
 */
#include "play/CameraProc.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"
#include "play/PlayScript.h"

namespace tessera {

void CameraProc::Update() {
    Step(Time::deltaTime());
}

void CameraProc::Step(float dt) {
    Transform& t = transform();
    // The timer is tested before it is reduced, so a move lasts whole frames: 0.15 s at 0.1 s a
    // frame turns twice.
    if (CamRotXTime > 0) {
        CamRotXTime -= dt;
        if (target) t.RotateAround(target->transform().position(), Vec3::Up(), dt * TargetXSpeed);
    }
    if (CamZoomTime > 0) {
        CamZoomTime -= dt;
        t.Translate(t.forward() * (dt * CamZoomIOSpeed));
    }
    if (CamMoveXTime > 0) {
        CamMoveXTime -= dt;
        t.Translate(t.right() * (-dt * CamMoveXSpeed));
    }
    if (CamMoveYTime > 0) {
        CamMoveYTime -= dt;
        t.Translate(t.up() * (-dt * CamMoveYSpeed));
    }
}

void CameraProc::CamMoveX(float val) {
    if (CamMoveXTime > 0) return;
    if (val > 0) {
        // The count is a net one, so at 30 only moves the other way are taken.
        if (CamMoveXCount >= 30) return;
        ++CamMoveXCount;
    } else {
        if (CamMoveXCount <= -30) return;
        --CamMoveXCount;
    }
    CamMoveXSpeed = val * 0.4f;
    CamMoveXTime = 0.01f;
}

void CameraProc::CamMoveY(float val) {
    if (CamMoveYTime > 0) return;
    if (val > 0) {
        if (CamMoveYCount >= 35) return;
        ++CamMoveYCount;
    } else {
        if (CamMoveYCount <= -35) return;
        --CamMoveYCount;
    }
    CamMoveYSpeed = val * 0.6f;
    CamMoveYTime = 0.01f;
}

void CameraProc::CamZoom(float val) {
    if (CamZoomTime > 0) return;
    float factor;
    if (val > 0) {
        // Tested before the step is added, so the total can pass 30: at 29, a val of 8 is cut to
        // 5, adds 3 and leaves 32.
        if (CamZoomVal >= 30) return;
        val = std::min(val, 5.0f);
        factor = 0.6f;
    } else {
        if (CamZoomVal <= -70) return;
        val = std::max(val, -5.0f);
        factor = 0.5f;
    }
    CamZoomIOSpeed = val * factor;
    CamZoomVal += CamZoomIOSpeed;
    CamZoomTime = 0.02f;
}

void CameraProc::CamZoom1(float val) {
    if (CamZoomTime > 0) return;
    CamZoomIOSpeed = val;
    // Unbounded here, but the shared total changes how far CamZoom may still go.
    CamZoomVal += val;
    CamZoomTime = 0.12f;
}

void CameraProc::CamRotX(float val) {
    if (CamRotXTime > 0) return;
    TargetXSpeed = val * 10;
    CamRotXTime = 0.15f;
}

void CameraProc::CamRotY(float val) {
    if (CamRotYTime > 0) return;
    Log::Line("YYY " + FloatText(val));
    TargetYSpeed = val * 10;
    CamRotYTime = 0.15f;
}

}  // namespace tessera
