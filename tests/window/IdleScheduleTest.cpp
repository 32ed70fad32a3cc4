// When the window may sleep: the tick clock's arithmetic, and real scenes whose every change of picture falls on a
// tick the loop looks at (none shows late because the loop slept through it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "app/window/Renderer.h"
#include "app/window/TickClock.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "state/GameState.h"
#include "tests/window/GameWindowTest.h"

namespace tessera {
namespace {

constexpr double kTick = 1.0 / 60.0;

TEST(TickClock, OwesTheTicksWhoseTimeHasComeAndLetsGoOfALongStall) {
    TickClock c(kTick, 60);
    c.Start(10.0);
    EXPECT_EQ(c.Due(10.0), 0);
    EXPECT_EQ(c.Due(10.0 + 0.5 * kTick), 0);
    EXPECT_EQ(c.Due(10.0 + 1.0001 * kTick), 1);
    c.Ran(1);
    EXPECT_EQ(c.Due(10.0 + 1.5 * kTick), 0);
    // A second of sleep is owed in full, then run.
    EXPECT_EQ(c.Due(11.0 + 1.5 * kTick), 60);
    c.Ran(60);
    EXPECT_EQ(c.ticksRun(), 61);
    EXPECT_NEAR(c.TimeOfTick(62), 10.0 + 62 * kTick, 1e-9);
    // Ten seconds of stall: only the last second is owed, and the ticks after it come at their usual times.
    long owed = c.Due(21.0 + 1.5 * kTick);
    EXPECT_EQ(owed, 60);
    c.Ran(owed);
    EXPECT_EQ(c.Due(21.0 + 1.5 * kTick), 0);
    EXPECT_EQ(c.Due(21.0 + 2.5 * kTick), 1);
    // Starting over (after being minimised) owes nothing for the time away.
    c.Start(100.0);
    EXPECT_EQ(c.Due(100.0 + 0.5 * kTick), 0);
    EXPECT_NEAR(c.TimeOfTick(c.ticksRun() + 1), 100.0 + kTick, 1e-9);
}

TEST(TickClock, WakesForTheNextTickOfAnAnimationTheAnnouncedChangeOrTheLimit) {
    TickClock c(kTick);
    c.Ran(100);
    struct Case {
        bool animating;
        float wakeIn, timeScale;
        long tick;
        bool announced;
    } cases[] = {
        {true, 5.0f, 1, 101, false},       // something moves: look again at once
        {false, 1e30f, 1, 130, false},     // nothing announced: the limit
        {false, 0.25f, 1, 115, true},      // a quarter second: 15 ticks
        {false, 0.2499f, 1, 115, true},    // a hair less is still the 15th tick
        {false, 0.0f, 1, 101, true},       // due now: the next tick
        {false, 0.25f, 0.5f, 130, true},   // half speed: 30 ticks of wall time, right at the limit
        {false, 0.6f, 1, 130, false},      // beyond the limit
        {false, 0.25f, 0.0f, 130, false},  // game time stands still
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.wakeIn) + " " + std::to_string(k.timeScale));
        TickClock::Wake w = c.WakeTick(k.animating, k.wakeIn, k.timeScale, 30);
        EXPECT_EQ(w.tick, k.tick);
        EXPECT_EQ(w.announced, k.announced);
    }
}

TEST(TickClock, ALookIsForParticlesAloneOnlyWhenTheirStepComesFirst) {
    TickClock c(kTick);
    c.Ran(100);
    struct Case {
        float engine, particles, timeScale;
        bool alone;
    } cases[] = {
        {0.5f, 0.1f, 1, true},      // the petals' step, well before the clock's second
        {0.1f, 0.5f, 1, false},     // the clock first
        {0.095f, 0.09f, 1, false},  // the same tick (the sixth): the clock's change must be seen
        {0.1f, 0.1f, 1, false},     // due together
        {1e30f, 0.1f, 1, true},     // nothing announced
        {1e30f, 2.0f, 1, false},    // the particles' step beyond the limit: the limit's look sees everything
        {0.5f, 0.1f, 0.0f, false},  // game time stands still: nothing is due
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.engine) + " " + std::to_string(k.particles));
        EXPECT_EQ(c.ParticlesOnly(k.engine, k.particles, k.timeScale, 60), k.alone);
    }
}

TEST(TickClock, LooksEveryTickWhileSomethingMovesAndSleepsThroughAnnouncedChanges) {
    TickClock c(kTick);
    c.Ran(10);
    // An unannounced change, then quiet ticks: the loop keeps looking until it has settled.
    EXPECT_EQ(c.Looked(true, false, 1e30f, 1, 60).tick, 11);
    for (long t = 11; t < 10 + TickClock::kSettleTicks; ++t) {
        c.Ran(1);
        EXPECT_EQ(c.Looked(false, false, 1e30f, 1, 60).tick, t + 1) << t;
    }
    c.Ran(1);
    EXPECT_EQ(c.Looked(false, false, 0.5f, 1, 60).tick, c.ticksRun() + 30);
    // The announced change comes: it is not taken for an animation.
    c.Ran(30);
    ASSERT_TRUE(c.LookDue());
    EXPECT_EQ(c.Looked(true, false, 1.0f, 1, 60).tick, c.ticksRun() + 60);
    // At an announced tick with input in between, a change may be the answer to it: look again at once.
    c.Ran(60);
    EXPECT_EQ(c.Looked(true, true, 1.0f, 1, 60).tick, c.ticksRun() + 1);
}

// A real scene in an offscreen window, a picture prepared after every tick. The loop's rule for when to look
// (TickClock::Looked) is replayed over the same ticks; every tick whose picture differs from the one before must be one
// it looks at. Particles are left out: they are drawn at their own lower rate on purpose.
struct IdleSchedule : GameWindowTest {
    // Ticks whose change the loop would have shown late; looked: how many of the last 15 seconds' ticks it looks at.
    std::vector<long> Late(const std::vector<std::string>& args, long ticks, long* looked) {
        ParseResult pr = ParseCommandLine(args);
        EXPECT_EQ(pr.error, "");
        EXPECT_EQ(PrepareStart(pr.options), "");
        EXPECT_TRUE(LoadStartScene(pr.options));
        Engine& e = Engine::Get();
        Renderer& r = win.renderer();
        TickClock clock(kTick);
        std::vector<long> late;
        *looked = 0;
        for (long t = 1; t <= ticks; ++t) {
            e.Frame(float(kTick));
            clock.Ran(1);
            bool changed = r.Prepare(float(kTick)) && r.sceneChanged();
            r.MarkShown();
            if (!clock.LookDue()) {
                if (changed) late.push_back(t);
                continue;
            }
            if (t > ticks - 60 * 15) ++*looked;
            // Without the particles' own wakes: the scripts' announcements alone must cover every change.
            clock.Looked(changed, false, e.wakeIn(), e.timeScale, 60);
        }
        return late;
    }
};

TEST_F(IdleSchedule, AnUntouchedLevelChangesOnlyWhenTheLoopLooks) {
    for (const char* level : {"1-1", "4-60"}) {
        SCOPED_TRACE(level);
        long looked = 0;
        // The fly-in, the introduction and a while of the clock.
        std::vector<long> late = Late({"--play", level, "--seed", "1"}, 60 * 40, &looked);
        EXPECT_TRUE(late.empty()) << late.size() << " late changes, the first at tick " << late.front();
        // Settled, the loop looks once a second of the clock, not every tick.
        EXPECT_LE(looked, 16);
        TearDown();
        SetUp();
    }
}

TEST_F(IdleSchedule, TheStartAndTheMenuChangeOnlyWhenTheLoopLooks) {
    long looked = 0;
    std::vector<long> late = Late({}, 60 * 30, &looked);
    EXPECT_TRUE(late.empty()) << late.size() << " late changes, the first at tick " << late.front();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace tessera
