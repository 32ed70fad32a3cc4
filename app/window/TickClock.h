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

    // Whether the wake after a look is for particles alone: their step (particleWakeIn, game seconds) comes at a
    // tick before anything a script announced (engineWakeIn) and before the limit. Then only they need moving.
    bool ParticlesOnly(float engineWakeIn, float particleWakeIn, float timeScale, long maxSleepTicks) const;

    // The loop's rule, after it looked at the picture at the current tick: changed (more than particles), events
    // (the look answered input). A change nobody announced counts as an animation, and one that may pause for a
    // tick or two, so the loop keeps looking every tick until settleTicks have passed without one.
    Wake Looked(bool changed, bool events, float wakeIn, float timeScale, long maxSleepTicks);
    // The loop should look at the picture now.
    bool LookDue() const { return run_ >= wake_.tick; }
    long nextLook() const { return wake_.tick; }
    // Look at the next tick whatever happens (a restart after being minimised).
    void LookNext() { wake_ = {run_ + 1, false}; }
    static constexpr long kSettleTicks = 12;

private:
    double tick_;
    long maxBehind_;
    double base_ = 0;
    long offset_ = 0;  // ticks already run when the clock was last started
    long run_ = 0;
    Wake wake_{1, false};
    long lastMoving_ = -1000000;
};

}  // namespace tessera
