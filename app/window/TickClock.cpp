#include "app/window/TickClock.h"

#include <algorithm>
#include <cmath>

namespace tessera {

void TickClock::Start(double now) {
    base_ = now;
    offset_ = run_;
}

long TickClock::Due(double now) {
    long owed = long(std::floor((now - base_) / tick_)) + offset_ - run_;
    if (owed > maxBehind_) {
        // Forget all but maxBehind of them: the clock restarts that far back.
        base_ += double(owed - maxBehind_) * tick_;
        owed = maxBehind_;
    }
    return std::max(0L, owed);
}

TickClock::Wake TickClock::WakeTick(bool animating, float wakeIn, float timeScale, long maxSleepTicks) const {
    long next = run_ + 1;
    if (animating) return {next, false};
    long limit = run_ + std::max(1L, maxSleepTicks);
    if (!(timeScale > 0) || !(wakeIn < 1e29f)) return {limit, false};
    // The first tick at or after the change; a hair less than a whole tick still means that tick.
    double ticks = std::ceil(double(wakeIn) / double(timeScale) / tick_ - 1e-3);
    if (ticks > double(maxSleepTicks)) return {limit, false};
    return {run_ + std::max(1L, long(ticks)), true};
}

bool TickClock::ParticlesOnly(float engineWakeIn, float particleWakeIn, float timeScale, long maxSleepTicks) const {
    Wake particles = WakeTick(false, particleWakeIn, timeScale, maxSleepTicks);
    return particles.announced && particles.tick < WakeTick(false, engineWakeIn, timeScale, maxSleepTicks).tick;
}

TickClock::Wake TickClock::Looked(bool changed, bool events, float wakeIn, float timeScale, long maxSleepTicks) {
    // A change at a tick a script announced is that script's own (a clock's second).
    bool announced = wake_.announced && !events && run_ >= wake_.tick;
    if (changed && !announced) lastMoving_ = run_;
    bool animating = run_ - lastMoving_ < kSettleTicks;
    wake_ = WakeTick(animating, wakeIn, timeScale, maxSleepTicks);
    return wake_;
}

}  // namespace tessera
