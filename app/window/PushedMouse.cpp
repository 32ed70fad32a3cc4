/*
 * Builds SDL mouse events from drawable positions and pushes them into the event queue, keeping
 * the last window point and the held button so that its motions look like a real mouse's.
 */
#include "app/window/PushedMouse.h"

#include <string>

#include "platform/Log.h"

namespace tessera {

PushedMouse::PushedMouse(const InputMapper& map, Uint32 windowId) : map_(map), windowId_(windowId) {}

// Events carry whole window points, so a position is rounded on the way. At scale 2, x = 101 goes
// to point 51 and lands on 102.
Vec2 PushedMouse::Landing(Vec2 p) const {
    SDL_Point w = map_.ToWindow(p);
    return map_.ToDrawable(w.x, w.y);
}

void PushedMouse::Push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL returns 0 when an event filter drops the event, which is not logged; only a negative
    // result is an error.
    if (SDL_PushEvent(&e) < 0)
        Log::Error(std::string("Pushed mouse: the event queue refused an event: ") + SDL_GetError());
}

void PushedMouse::Move(Vec2 p) {
    SDL_Point w = map_.ToWindow(p);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId_;
    e.motion.which = 0;
    // Reports the left button during a drag, as a real mouse does.
    e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    e.motion.x = w.x;
    e.motion.y = w.y;
    // Relative to the last event of either kind, since Button updates last_ too.
    e.motion.xrel = w.x - last_.x;
    e.motion.yrel = w.y - last_.y;
    last_ = w;
    Push(e);
}

void PushedMouse::Button(Uint32 type, Vec2 p) {
    SDL_Point w = map_.ToWindow(p);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId_;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = w.x;
    e.button.y = w.y;
    last_ = w;
    Push(e);
}

void PushedMouse::Press(Vec2 p) {
    held_ = true;
    Button(SDL_MOUSEBUTTONDOWN, p);
}

void PushedMouse::Release(Vec2 p) {
    held_ = false;
    Button(SDL_MOUSEBUTTONUP, p);
}

}  // namespace tessera
