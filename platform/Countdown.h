#pragma once
// The game's timers: a float countdown in seconds that the frame tick lowers while it is 0 or more, so that a
// negative value means "off" and a value above 0 "still waiting".

namespace tessera {

struct Countdown {
    float left = 0;

    void Set(float seconds) { left = seconds; }
    void Off() { left = -1; }
    void Tick(float dt) {
        if (left >= 0) left -= dt;
    }
    bool Waiting() const { return left > 0; }
    // Lowers a waiting countdown; true on the tick it runs out.
    bool RunsOut(float dt) {
        if (left <= 0) return false;
        left -= dt;
        return left <= 0;
    }
    // Not yet past zero: a countdown that stands at exactly 0 still gets one more tick.
    bool Running() const { return left >= 0; }
};

}  // namespace tessera
