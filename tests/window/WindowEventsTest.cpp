// The window's own event path: events in SDL's queue, as the device or the program itself put them there.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/window/InputMapper.h"
#include "app/window/PushedMouse.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace tessera {
namespace {

// Runs without a window: Frame() moves SDL's queue through the mapper into the input state. The
// state is declared before the mapper because members are built in that order and the mapper is
// built from it.
struct EventQueue : ::testing::Test {
    InputState in;
    InputMapper map{in, {}};

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events that SDL's own start-up may have queued would otherwise be mapped in the first
        // Frame().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A 360 x 640 window on a 720 x 1280 drawable: one window point covers two drawable pixels
        // each way.
        map.SetSize(360, 640, 720, 1280);
    }
    void TearDown() override { SDL_Quit(); }
    // The queue is emptied before BeginFrame, so checks after Frame() see everything pushed since
    // the last one.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) map.Map(e);
        in.BeginFrame();
    }
};

TEST_F(EventQueue, ThePlayersMouseLandsWhereItSaidAndPressesOnceThenReleases) {
    PushedMouse mouse(map, 1);
    // Odd pixels on a high-DPI drawable: the mouse can only hit every second one.
    const Vec2 aims[] = {{201.3f, 777.7f}, {0, 0}, {719, 1279}, {360, 640}};
    for (Vec2 aim : aims) {
        SCOPED_TRACE(std::to_string(aim.x) + ", " + std::to_string(aim.y));
        Vec2 landing = mouse.Landing(aim);
        // Reachable pixels lie two apart, so the nearest is at most one away on each axis.
        EXPECT_LE(std::fabs(landing.x - aim.x), 1.0f);
        EXPECT_LE(std::fabs(landing.y - aim.y), 1.0f);
        mouse.Move(aim);
        mouse.Press(aim);
        Frame();
        EXPECT_TRUE(in.mouseDown[0]);
        EXPECT_FLOAT_EQ(in.mousePosition.x, landing.x);
        EXPECT_FLOAT_EQ(in.mousePosition.y, landing.y);
        // Nothing was pushed since the press, so this frame shows that the down flag lasts one
        // frame while the held flag stays.
        Frame();
        EXPECT_FALSE(in.mouseDown[0]);
        EXPECT_TRUE(in.mouseHeld[0]);
        mouse.Release(aim);
        Frame();
        EXPECT_TRUE(in.mouseUp[0]);
        EXPECT_FLOAT_EQ(in.mousePosition.x, landing.x);
        EXPECT_FLOAT_EQ(in.mousePosition.y, landing.y);
    }
}

TEST_F(EventQueue, AMouseDragArrivesAsMovementOfTheHeldButton) {
    PushedMouse mouse(map, 1);
    mouse.Move({100, 600});
    mouse.Press({100, 600});
    // The press gets a frame of its own, so the next delta starts at (100, 600). All coordinates
    // are even and halve to whole window points: 130 - 100 gives 30, 580 - 600 gives -20.
    Frame();
    mouse.Move({130, 580});
    Frame();
    EXPECT_TRUE(in.mouseHeld[0]);
    EXPECT_FLOAT_EQ(in.mouseDelta.x, 30);
    EXPECT_FLOAT_EQ(in.mouseDelta.y, -20);
    // With 30 pixels, this holds only if axisScale is above 0.025.
    EXPECT_GT(in.mouseDelta.x * in.axisScale, 0.75f) << "thirty pixels in a frame is a drag";
}

// A script that sees the application's pause and quit hooks.
class HookWatcher : public Cloneable<HookWatcher, Behaviour> {
public:
    // Keeps the calls in order, so a doubled or missing one fails the vector comparisons.
    std::vector<bool> pauses;
    void OnPause(bool p) override { pauses.push_back(p); }
};

SDL_Event WindowEvent(Uint32 windowId, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = what;
    return e;
}

TEST(AppWindowEvents, MinimisingPausesTheScriptsRestoringResumesAndClosingEndsTheLoop) {
    Engine::Reset();
    AppWindow win;
    ASSERT_TRUE(win.Open(180, 320)) << "needs SDL_VIDEODRIVER=offscreen or a display";
    auto* w = GameObject::Create("Watcher")->AddComponent<HookWatcher>();
    Engine::Get().Frame(1.0f / 60);
    // Takes in whatever opening the window queued, before the first pushed event.
    ASSERT_TRUE(win.PumpEvents());

    SDL_Event e = WindowEvent(win.windowId(), SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&e);
    EXPECT_TRUE(win.PumpEvents());
    EXPECT_TRUE(win.minimized());
    EXPECT_EQ(w->pauses, (std::vector<bool>{true}));

    e = WindowEvent(win.windowId(), SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&e);
    EXPECT_TRUE(win.PumpEvents());
    EXPECT_FALSE(win.minimized());
    EXPECT_EQ(w->pauses, (std::vector<bool>{true, false}));

    // A click aimed at a drawable pixel reaches the engine's input there.
    PushedMouse mouse(win.input(), win.windowId());
    mouse.Move({90, 100});
    mouse.Press({90, 100});
    EXPECT_TRUE(win.PumpEvents());
    Engine::Get().Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The aim may be rounded to a pixel the mouse can reach, hence the tolerance of one.
    EXPECT_NEAR(Input::mousePosition().x, 90, 1.0f);
    EXPECT_NEAR(Input::mousePosition().y, 100, 1.0f);

    // Cleared so that no window or mouse fields remain in the quit event.
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(win.PumpEvents());
}

}  // namespace
}  // namespace tessera
