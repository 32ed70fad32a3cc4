#pragma once
// Turns SDL events into the engine's input: pointer, touches, wheel and keys, in drawable pixels with the origin at
// the bottom left; and application events into the pause and quit hooks. Knows no window, so tests can feed it
// events made by hand.

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/Input.h"
#include "platform/Math.h"

namespace tessera {

class InputMapper {
public:
    // What the mapping cannot do itself; any hook left empty is skipped.
    struct Hooks {
        std::function<void(bool paused)> pause;  // called on a change only
        std::function<void()> quit;
        std::function<void()> resized;           // the window size may have changed
        std::function<void()> toggleFullscreen;  // F11 or Alt+Enter
        std::function<void()> exposed;           // the picture must be drawn again
        std::function<void(bool on, Vec2 at)> hover;
    };

    InputMapper(InputState& input, Hooks hooks);

    // Window size in points and drawable size in pixels; they differ on high-DPI screens.
    void SetSize(int windowW, int windowH, int drawableW, int drawableH);
    void Map(const SDL_Event& e);

    // Window point (top-left origin) to drawable pixel (bottom-left origin), and back to the nearest point.
    Vec2 ToDrawable(int x, int y) const;
    SDL_Point ToWindow(Vec2 p) const;

    bool paused() const { return paused_; }
    bool minimized() const { return minimized_; }

private:
    Vec2 FingerPos(float x, float y) const;
    float PixelsPerPoint() const;
    void SetPaused(bool on);
    int FingerId(SDL_FingerID f, bool add);

    InputState& in_;
    Hooks hooks_;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    bool minimized_ = false, paused_ = false, hasFocus_ = true;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> small id, reused once lifted
    SDL_FingerID primary_ = 0;
    bool havePrimary_ = false;
};

}  // namespace tessera
