/*
 * Turns queued input events into one steady snapshot per frame and lets scripts read it. The
 * feeding calls only append to the queue; BeginFrame then applies the events in order, so the
 * readers give the same answers to scripts throughout a frame unless a canvas sets taken. Down and
 * up flags last one frame, while held flags carry over until a release.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tessera {

void InputState::BeginFrame() {
    std::fill(std::begin(mouseDown), std::end(mouseDown), false);
    std::fill(std::begin(mouseUp), std::end(mouseUp), false);
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    wheelDelta = 0;
    taken = false;
    // Kept from before the events, so mouseDelta is the net movement: going from x = 10 to 30 and
    // back to 25 gives 15.
    Vec2 startPos = mousePosition;
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const auto& e : queued_) {
        // Pointer buttons above 2 count as 2. Keys and touches read e.button itself, since there
        // it is a key index or a finger id.
        int b = std::clamp(e.button, 0, 2);
        switch (e.type) {
            case InputEvent::Type::PointerMove:
                mousePosition = e.pos;
                break;
            case InputEvent::Type::PointerDown:
                mousePosition = e.pos;
                // A repeated press while held gives no new down flag. A press and release in one
                // batch set both mouseDown and mouseUp and leave mouseHeld false.
                if (!mouseHeld[b]) mouseDown[b] = true;
                mouseHeld[b] = true;
                break;
            case InputEvent::Type::PointerUp:
                mousePosition = e.pos;
                if (mouseHeld[b]) mouseUp[b] = true;
                mouseHeld[b] = false;
                break;
            case InputEvent::Type::Wheel:
                wheelDelta += e.wheel;
                break;
            case InputEvent::Type::KeyDown:
                // The range test keeps an unknown key index from writing outside the arrays.
                if (e.button >= 0 && e.button < int(Key::Count)) {
                    if (!keyHeld[e.button]) keyDown[e.button] = true;
                    keyHeld[e.button] = true;
                }
                break;
            case InputEvent::Type::KeyUp:
                if (e.button >= 0 && e.button < int(Key::Count)) keyHeld[e.button] = false;
                break;
            case InputEvent::Type::TouchDown: {
                auto it = std::find_if(touches.begin(), touches.end(), [&](auto& t) { return t.fingerId == e.button; });
                if (it == touches.end()) touches.push_back({e.button, e.pos, {}, TouchPhase::Began});
                break;
            }
            case InputEvent::Type::TouchMove:
                for (auto& t : touches)
                    if (t.fingerId == e.button) {
                        // Several moves in one frame add up: from x = 10 to 14 and then 20 gives 4
                        // + 6 = 10.
                        t.deltaPosition = t.deltaPosition + (e.pos - t.position);
                        t.position = e.pos;
                        // A new touch stays Began for its whole first frame, even if it moves, so
                        // scripts do not miss the start.
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                break;
            case InputEvent::Type::TouchUp:
                for (auto& t : touches)
                    if (t.fingerId == e.button) {
                        t.deltaPosition = t.deltaPosition + (e.pos - t.position);
                        t.position = e.pos;
                        // The touch stays in the list for this frame and is removed by the next
                        // BeginFrame. A tap that starts and ends in one batch shows up as Ended.
                        t.phase = TouchPhase::Ended;
                    }
                break;
        }
    }
    queued_.clear();
    mouseDelta = mousePosition - startPos;
}

static InputState& St() {
    return Engine::Get().input();
}

// The position is given even when taken is set, unlike the buttons, keys and touches.
Vec2 Input::mousePosition() {
    return St().mousePosition;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && !St().taken && St().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && !St().taken && St().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && !St().taken && St().mouseUp[b];
}
float Input::GetAxis(std::string_view name) {
    auto& s = St();
    if (s.taken) return 0;
    // With the default axisScale of 0.1, a movement of 20 pixels reads as 2. The wheel is passed
    // on unscaled.
    if (name == "Mouse X") return s.mouseDelta.x * s.axisScale;
    if (name == "Mouse Y") return s.mouseDelta.y * s.axisScale;
    if (name == "Mouse ScrollWheel") return s.wheelDelta;
    return 0;
}
// The key must lie below Key::Count, as it indexes the array directly.
bool Input::GetKeyDown(Key k) {
    return !St().taken && St().keyDown[int(k)];
}
bool Input::GetKey(Key k) {
    return !St().taken && St().keyHeld[int(k)];
}
int Input::touchCount() {
    return St().taken ? 0 : static_cast<int>(St().touches.size());
}
Touch Input::GetTouch(int i) {
    auto& t = St().touches;
    // The default Touch looks like finger 0 in phase Began, so callers should ask touchCount
    // first.
    if (St().taken || i < 0 || i >= int(t.size())) return {};
    return t[size_t(i)];
}

void Input::Queue(const InputEvent& e) {
    St().Queue(e);
}
void Input::PointerMove(float x, float y) {
    Queue({InputEvent::Type::PointerMove, 0, {x, y}, 0});
}
void Input::PointerDown(float x, float y, int b) {
    Queue({InputEvent::Type::PointerDown, b, {x, y}, 0});
}
void Input::PointerUp(float x, float y, int b) {
    Queue({InputEvent::Type::PointerUp, b, {x, y}, 0});
}
// One BeginFrame applies both events: for a key not held before, GetKeyDown is true in that frame
// and GetKey false.
void Input::KeyPress(Key k) {
    Queue({InputEvent::Type::KeyDown, int(k), {}, 0});
    Queue({InputEvent::Type::KeyUp, int(k), {}, 0});
}
void Input::Wheel(float d) {
    Queue({InputEvent::Type::Wheel, 0, {}, d});
}
// The finger id travels in the event's button field.
void Input::TouchDown(int id, float x, float y) {
    Queue({InputEvent::Type::TouchDown, id, {x, y}, 0});
}
void Input::TouchMove(int id, float x, float y) {
    Queue({InputEvent::Type::TouchMove, id, {x, y}, 0});
}
void Input::TouchUp(int id, float x, float y) {
    Queue({InputEvent::Type::TouchUp, id, {x, y}, 0});
}

}  // namespace tessera
