#pragma once
// Fixed game ticks on the wall clock, and how long the window may sleep between them.
// The game always advances in whole ticks of the same length, so its timings are those of a fixed tick whatever
// the drawing costs; ticks the loop slept through are run on waking, before the events that woke it.

namespace tessera {

class TickClock {
public:
    explicit TickClock(double tick = 1.0 / 60.0, long maxBehind = 60) : tick_(tick), maxBehind_(maxBehind) {}
    double tick() const { return tick_; }
    long ticksRun() const { return run_; }

    // The clock starts (or starts over, after a pause) with no tick owed.
    void Start(double now);
    // Ticks whose time has come and that have not run. Further behind than maxBehind (a stall, a debugger), the
    // clock lets the older ones go rather than racing through them.
    long Due(double now);
    void Ran(long ticks) { run_ += ticks; }
    // Wall time at which tick number n (counted from the start) is due.
    double TimeOfTick(long n) const { return base_ + double(n - offset_) * tick_; }

    // The tick to wake for once a frame is shown. animating: the last picture differed from the one before it
    // for no announced reason (an animation runs: the very next tick). wakeIn: game seconds until a script's
    // picture changes by itself; timeScale turns them into wall seconds. Never later than maxSleepTicks from now.
    // announced: the tick is the one wakeIn named, not the limit.
    struct Wake {
        long tick;
        bool announced;
    };
    Wake WakeTick(bool animating, float wakeIn, float timeScale, long maxSleepTicks) const;

private:
    double tick_;
    long maxBehind_;
    double base_ = 0;
    long offset_ = 0;  // ticks already run when the clock was last started
    long run_ = 0;
};

}  // namespace tessera
