// Tile picking from taps, camera turning from drags, and distance changes from the wheel, a pinch and two keys.

#include <algorithm>
#include <cmath>

#include "board/MakeCube.h"
#include "board/TileName.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScript.h"
#include "state/GameState.h"

namespace tessera {

void PlayScript::PickAtPointer() {
    if (!PlayStarted) return;
    if (Input::GetMouseButtonDown(0) && !PressHeld) {
        DragThreshold = 0.75f;
        DragHoldTime.Set(0.1f);
        PressHeld = true;
    }
    if (!Input::GetMouseButtonUp(0) || !PressHeld) return;
    PressHeld = false;
    if (DragStarted) {
        Log::Line("GetMouseButtonUp  MoveStartFlag=true");
        DragStarted = false;
        return;
    }
    if (ButtonWait.Waiting() || TapWait.Running() || Input::touchCount() > 1) return;
    Camera* cam = ViewCamera.get();
    if (!cam) return;
    Vec2 pointer = Input::mousePosition();
    PointerRay = cam->ScreenPointToRay(pointer);
    if (!Physics::Raycast(PointerRay, PointerHit, RayLength)) return;
    GameObject* hitObj = PointerHit.gameObject();
    if (!hitObj) return;
    std::string name = hitObj->name;
    if (!(pointer.y < HudEdge.y)) return;
    if (!name.empty() && name[0] == 'M') {
        TileName tile;
        int s = TileName::Parse(name, tile) ? tile.shape : -1;
        bool glide = false;
        if (s != Game().board.touchedShape) {
            if (Game().play.shapeLocked) {
                Audio::Play(Sound::Refused);
                ShowMessageStart(3, 0, 3);
                return;
            }
            glide = true;
        } else if (Game().camera.closestDistance > 0.75f * FarDistance) {
            glide = true;
        }
        if (glide) {
            DistanceGoal = NearDistance;
            DistanceGlideSpeed = 80;
            DistanceGlideTime = 0.3f;
        }
    }
    if (BoardObject) BoardObject->SendMessage("SeledObject", name);
}

namespace {
// A press that travels this far from where it was when the press delay ended is a drag: 1 % of the window's
// shorter side, at least 6 pixels.
float DragStartPixels() {
    return std::max(6.0f, 0.01f * float(std::min(Device::screenWidth(), Device::screenHeight())));
}
}  // namespace

void PlayScript::CameraByMouse() {
    float& dist = Game().camera.closestDistance;
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0 && dist > 5) dist *= 0.975f;
    if (wheel < 0 && dist < 150) dist *= 1.03f;

    if (!PressHeld || DragHoldTime.Waiting()) {
        Game().camera.turnInput = 0;
        Game().camera.tiltInput = 0;
        DragOrigin = Input::mousePosition();
        return;
    }
    // The movement thresholds are per frame at 60 frames a second; other frame rates scale them, so a drag at
    // the same speed turns the camera alike at 30 and at 144 Hz.
    float perFrame = std::clamp(Time::deltaTime() * 60.0f, 0.1f, 4.0f);
    float x = Input::GetAxis("Mouse X");
    float y = Input::GetAxis("Mouse Y") * 0.85f;
    Vec2 travel = Input::mousePosition() - DragOrigin;
    if (!DragStarted && std::sqrt(travel.x * travel.x + travel.y * travel.y) > DragStartPixels()) {
        // A slow drag: no single frame moved enough, but the pointer has left the place it was pressed.
        DragStarted = true;
        DragThreshold = 0.1f;
        DragHoldTime.Off();
    }
    float threshold = DragThreshold * perFrame;
    float yThreshold = threshold;
    if (std::fabs(x) < 9.5f && std::fabs(x) > threshold) {
        DragStarted = true;
        Game().camera.turnInput = x;
        DragThreshold = 0.1f;
        DragHoldTime.Off();
        yThreshold = 0.1f * perFrame;
    }
    if (std::fabs(y) < 9.5f && std::fabs(y) > yThreshold) {
        Game().camera.tiltInput = y;
        DragStarted = true;
        DragThreshold = 0.1f;
        DragHoldTime.Off();
    }
}

void PlayScript::CameraByTouch() {
    if (IntroTapWait.Running()) return;
    if (Input::touchCount() != 2) {
        Pinching = false;
        return;
    }
    FirstTouch = Input::GetTouch(0);
    SecondTouch = Input::GetTouch(1);
    Vec2 d2 = FirstTouch.position - SecondTouch.position;
    float d = std::sqrt(d2.x * d2.x + d2.y * d2.y);
    if (!Pinching) {
        PinchDistanceBefore = d;
        Pinching = true;
        return;
    }
    float diff = d - PinchDistanceBefore;
    if (std::fabs(diff) <= 1.85f) return;
    float change = diff * -0.015f;
    float& dist = Game().camera.closestDistance;
    if (diff > 0 && dist > 8) dist += change;
    if (diff < 0 && dist < 100) dist += change;
    PinchDistanceBefore = d;
}

void PlayScript::HandleKeys() {
    float& dist = Game().camera.closestDistance;
    if (Input::GetKeyDown(Key::PageUp) && dist > 8) dist -= 0.35f;
    if (Input::GetKeyDown(Key::PageDown) && dist < 30) dist += 0.35f;
}

}  // namespace tessera
