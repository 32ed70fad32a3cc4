#pragma once
// The built-in player's pointer as a mouse: its moves, presses and releases become SDL events in the window's
// queue, so a run exercises the whole path from the device's events to the board.

#include <SDL.h>

#include "app/window/InputMapper.h"
#include "play/AutoPlayer.h"

namespace tessera {

class PushedMouse : public AutoPlayer::PointerDevice {
public:
    // Positions are converted with the mapper's current sizes, as the window's own events are.
    PushedMouse(const InputMapper& map, Uint32 windowId);

    Vec2 Landing(Vec2 p) const override;
    void Move(Vec2 p) override;
    void Press(Vec2 p) override;
    void Release(Vec2 p) override;

private:
    void Button(Uint32 type, Vec2 p);
    void Push(SDL_Event& e);

    const InputMapper& map_;
    Uint32 windowId_;
    SDL_Point last_{0, 0};
    bool held_ = false;
};

}  // namespace tessera
