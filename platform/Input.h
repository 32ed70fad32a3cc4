#pragma once
// Input state for one frame. Screen positions are in pixels with the origin at the bottom left.
// A backend (or a test) feeds events; the engine turns them into the frame's snapshot before any script runs.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tessera {

enum class Key { Escape, PageUp, PageDown, Space, Return, Left, Right, Up, Down, Tab, H, Count };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Type { PointerMove, PointerDown, PointerUp, Wheel, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
    Type type;
    int button = 0;  // pointer button, finger id, or key index
    Vec2 pos;
    float wheel = 0;
};

class InputState {
public:
    void Queue(const InputEvent& e) { queued_.push_back(e); }
    // Applies queued events and starts a new frame's down/up flags.
    void BeginFrame();

    Vec2 mousePosition;
    bool mouseHeld[3] = {};
    bool mouseDown[3] = {};
    bool mouseUp[3] = {};
    Vec2 mouseDelta;  // pixels moved since last frame
    float wheelDelta = 0;
    bool keyHeld[int(Key::Count)] = {};
    bool keyDown[int(Key::Count)] = {};
    std::vector<Touch> touches;
    // Pixels to axis units of "Mouse X" / "Mouse Y".
    float axisScale = 0.1f;
    // Set for the rest of the frame when a modal canvas took the pointer, wheel and keys: the readers below then
    // see no press, no movement and no key.
    bool taken = false;

private:
    std::vector<InputEvent> queued_;
    std::vector<Touch> nextTouches_;
};

struct Input {
    static Vec2 mousePosition();
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel"; 0 for anything else.
    static float GetAxis(std::string_view name);
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static int touchCount();
    static Touch GetTouch(int i);

    // Feeding, for backends and tests.
    static void Queue(const InputEvent& e);
    static void PointerMove(float x, float y);
    static void PointerDown(float x, float y, int button = 0);
    static void PointerUp(float x, float y, int button = 0);
    static void KeyPress(Key k);  // down now, up next frame
    static void Wheel(float d);
    static void TouchDown(int id, float x, float y);
    static void TouchMove(int id, float x, float y);
    static void TouchUp(int id, float x, float y);
};

}  // namespace tessera
