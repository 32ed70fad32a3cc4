/*
 * Translates SDL events into queued input on a shared InputState, or into hook calls for whatever
 * belongs to the window or the application. Map is the entry point and handles one event at a
 * time. Positions go through ToDrawable or FingerPos, which depend on the sizes last given to
 * SetSize, so those have to be kept current. The first finger down is queued twice, as a touch and
 * as the pointer, so code that reads only the pointer also works on a touch screen.
 */
#include "app/window/InputMapper.h"

#include <cmath>
#include <utility>

namespace tessera {

namespace {
// Axis units per point of pointer movement: a deliberate drag of a few millimetres passes the drag threshold,
// a tap's jitter does not. Fingers jitter more than a mouse.
constexpr float kMouseAxisPerPoint = 0.1f;
constexpr float kTouchAxisPerPoint = 0.06f;
constexpr float kWheelPerNotch = 0.1f;

// Writes out only when it returns true, so the caller must test the result before reading the key.
bool MapKey(SDL_Keycode k, Key* out) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android-style back
            *out = Key::Escape;
            return true;
        case SDLK_PAGEUP:
            *out = Key::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            *out = Key::PageDown;
            return true;
        case SDLK_SPACE:
            *out = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            *out = Key::Return;
            return true;
        case SDLK_LEFT:
            *out = Key::Left;
            return true;
        case SDLK_RIGHT:
            *out = Key::Right;
            return true;
        case SDLK_UP:
            *out = Key::Up;
            return true;
        case SDLK_DOWN:
            *out = Key::Down;
            return true;
        case SDLK_TAB:
            *out = Key::Tab;
            return true;
        case SDLK_h:
            *out = Key::H;
            return true;
        default:
            return false;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the queue uses left 0, right 1, middle
// 2. Other buttons give -1, and Map drops them.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

InputMapper::InputMapper(InputState& input, Hooks hooks) : in_(input), hooks_(std::move(hooks)) {}

void InputMapper::SetSize(int windowW, int windowH, int drawableW, int drawableH) {
    winW_ = windowW;
    winH_ = windowH;
    drawW_ = drawableW;
    drawH_ = drawableH;
    // Queued positions are in pixels, so the per-point factor is divided by the pixel density. At
    // 2 pixels per point the scale is 0.05, and a move of 10 points, 20 pixels, still counts as
    // 1.0.
    in_.axisScale = kMouseAxisPerPoint / PixelsPerPoint();
}

// Uses the horizontal ratio alone, and 1 until both widths are known. The result is never zero, so
// callers can divide by it.
float InputMapper::PixelsPerPoint() const {
    return winW_ > 0 && drawW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
}

// Scales and flips y. With a window 600 points high and 1200 pixels of drawable, y = 0 becomes
// 1200 and y = 600 becomes 0.
Vec2 InputMapper::ToDrawable(int x, int y) const {
    float sx = winW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
    float sy = winH_ > 0 ? float(drawH_) / float(winH_) : 1.0f;
    return {float(x) * sx, float(drawH_) - float(y) * sy};
}

// Divides by the scale, so unlike ToDrawable it also needs a drawable size above zero. At scale 2,
// x = 101 gives 50.5 and rounds to point 51.
SDL_Point InputMapper::ToWindow(Vec2 p) const {
    float sx = winW_ > 0 && drawW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
    float sy = winH_ > 0 && drawH_ > 0 ? float(drawH_) / float(winH_) : 1.0f;
    return {int(std::lround(p.x / sx)), int(std::lround((float(drawH_) - p.y) / sy))};
}

// SDL gives finger positions as fractions of the window from the top left, so only the drawable
// size matters. In 1600 x 1200 pixels, (0.25, 0.25) becomes (400, 900).
Vec2 InputMapper::FingerPos(float x, float y) const {
    return {x * float(drawW_), (1.0f - y) * float(drawH_)};
}

// One transition can bring several events, such as minimized and focus lost, and the early return
// merges them. The state is stored before the hook runs, so a hook that reads paused() sees the
// new value.
void InputMapper::SetPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    if (hooks_.pause) hooks_.pause(on);
}

// Looks up the small id of an SDL finger. With add false, an unknown finger gives -1 and the map
// stays as it is.
int InputMapper::FingerId(SDL_FingerID f, bool add) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    if (!add) return -1;
    // The smallest id not in use, as a touch screen numbers its fingers.
    int id = 0;
    // Tries candidates upward until a pass over the map finds no match. With ids 0 and 2 held, 0
    // is taken and 1 is free, so the new finger gets 1.
    for (bool used = true; used;) {
        used = false;
        for (auto& [k, v] : fingers_)
            if (v == id) used = true;
        if (used) ++id;
    }
    fingers_[f] = id;
    return id;
}

void InputMapper::Map(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (hooks_.quit) hooks_.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    // A window can be restored without getting the focus; it then stays paused
                    // until the focus arrives.
                    SetPaused(!hasFocus_);
                    if (hooks_.resized) hooks_.resized();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    hasFocus_ = false;
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    hasFocus_ = true;
                    // Focus may come while the window still counts as minimized. The restored
                    // event then ends the pause.
                    if (!minimized_) SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (hooks_.resized) hooks_.resized();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (hooks_.exposed) hooks_.exposed();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (hooks_.hover) hooks_.hover(false, {});
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION: {
            // Touches arrive as touches; their mouse copies would press twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The scale is shared with touch, and a finger press leaves the touch factor in it, so
            // mouse events set their own again.
            in_.axisScale = kMouseAxisPerPoint / PixelsPerPoint();
            Vec2 p = ToDrawable(e.motion.x, e.motion.y);
            in_.Queue({InputEvent::Type::PointerMove, 0, p, 0});
            if (hooks_.hover) hooks_.hover(true, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButton(e.button.button);
            if (b < 0) break;
            in_.axisScale = kMouseAxisPerPoint / PixelsPerPoint();
            Vec2 p = ToDrawable(e.button.x, e.button.y);
            in_.Queue(
                {e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, b, p, 0});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float d = e.wheel.preciseY;
            // A flipped direction means the system has reversed the sign; negating it gives the
            // same sign for the same wheel turn everywhere.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            in_.Queue({InputEvent::Type::Wheel, 0, {}, d * kWheelPerNotch});
            break;
        }
        case SDL_FINGERDOWN: {
            int id = FingerId(e.tfinger.fingerId, true);
            Vec2 p = FingerPos(e.tfinger.x, e.tfinger.y);
            in_.Queue({InputEvent::Type::TouchDown, id, p, 0});
            if (!havePrimary_) {
                // The first finger is the primary pointer until it lifts.
                havePrimary_ = true;
                primary_ = e.tfinger.fingerId;
                in_.axisScale = kTouchAxisPerPoint / PixelsPerPoint();
                // A finger lands without any motion before it, so the pointer is moved there first
                // and the press does not start from its old place.
                in_.Queue({InputEvent::Type::PointerMove, 0, p, 0});
                in_.Queue({InputEvent::Type::PointerDown, 0, p, 0});
                if (hooks_.hover) hooks_.hover(false, {});
            }
            break;
        }
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            // A finger whose press was not seen has no id, so its motion is dropped.
            if (id < 0) break;
            Vec2 p = FingerPos(e.tfinger.x, e.tfinger.y);
            in_.Queue({InputEvent::Type::TouchMove, id, p, 0});
            if (havePrimary_ && primary_ == e.tfinger.fingerId) in_.Queue({InputEvent::Type::PointerMove, 0, p, 0});
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            Vec2 p = FingerPos(e.tfinger.x, e.tfinger.y);
            in_.Queue({InputEvent::Type::TouchUp, id, p, 0});
            // Frees the id for the next finger. The id was read above, so the queued TouchUp still
            // carries it.
            fingers_.erase(e.tfinger.fingerId);
            // Fingers still down do not take over the pointer; the next one to land becomes the
            // primary.
            if (havePrimary_ && primary_ == e.tfinger.fingerId) {
                havePrimary_ = false;
                in_.Queue({InputEvent::Type::PointerUp, 0, p, 0});
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key queues a single KeyDown, without the system's repeats.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            bool down = e.type == SDL_KEYDOWN;
            // Tested before MapKey, or Alt+Enter would also queue a press of Return.
            if (down &&
                (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
                if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
                break;
            }
            Key key;
            if (MapKey(k, &key))
                in_.Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, int(key), {}, 0});
            break;
        }
        default:
            break;
    }
}

}  // namespace tessera
