/*
 * Feeds hand-built SDL events through an InputMapper and checks the input state a script would see
 * in that frame. The fixture's Frame maps a batch of events and then takes the snapshot; the state
 * carries over to the next Frame of the same test, so the order of frames matters. Pausing,
 * quitting and full screen do not show in that state but arrive through hooks, which the fixture
 * records as strings. Mouse events come in window points and fingers in fractions of the window,
 * both from the top left; results are drawable pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/InputMapper.h"

namespace tessera {
namespace {

// The default which stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL
// makes up from touches.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, not points. id is SDL's own finger number,
// which differs from the small ids the mapper hands out.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks the key-downs the system sends while a key stays held.
SDL_Event KeyEvent(bool down, SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// All window events share one SDL type; what tells them apart. Plain is for events that their type
// alone describes.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A mapper over its own input state, recording the hooks it calls.
struct MapperTest : ::testing::Test {
    // in and calls stand before map because members are built in the order they are declared, and
    // map is given both in and hooks that write to calls.
    InputState in;
    std::vector<std::string> calls;
    InputMapper map{in, Hooks()};

    // One pixel per point, so tests that set no other size can read positions directly.
    MapperTest() { map.SetSize(360, 640, 360, 640); }

    // The lambdas hold the fixture's this, so a mapper made with them must not be used after the
    // fixture is gone.
    InputMapper::Hooks Hooks() {
        InputMapper::Hooks h;
        h.pause = [this](bool on) { calls.push_back(on ? "pause" : "resume"); };
        h.quit = [this] { calls.push_back("quit"); };
        h.toggleFullscreen = [this] { calls.push_back("fullscreen"); };
        return h;
    }
    // Maps the events and takes the frame's snapshot, as the engine does before any script runs.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) map.Map(e);
        // Runs for an empty batch too: a frame without events is what turns a new touch stationary
        // and drops an ended one.
        in.BeginFrame();
    }
    // Searches by the mapper's id, so that tests need not rely on the order of the touches.
    // Returns null when no touch has it; the pointer goes into in.touches, so look it up again
    // after each Frame.
    const Touch* TouchOf(int id) const {
        for (const Touch& t : in.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(MapperTest, LeftClickPressesThenReleasesAtTheFlippedPosition) {
    Frame({MouseMotion(100, 40), MouseButton(true, 100, 40)});
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_TRUE(in.mouseHeld[0]);
    EXPECT_FALSE(in.mouseUp[0]);
    EXPECT_FLOAT_EQ(in.mousePosition.x, 100);
    // The y axis is turned over: 640 - 40 = 600.
    EXPECT_FLOAT_EQ(in.mousePosition.y, 600);

    Frame({MouseButton(false, 100, 40)});
    EXPECT_FALSE(in.mouseDown[0]);
    // The release ends the hold in the same frame that reports mouseUp.
    EXPECT_FALSE(in.mouseHeld[0]);
    EXPECT_TRUE(in.mouseUp[0]);
    EXPECT_FLOAT_EQ(in.mousePosition.y, 600);
}

TEST_F(MapperTest, RightAndMiddleButtonsAreTheirOwnButtonsAndOthersAreIgnored) {
    // The state's order is left, right, middle, whereas SDL numbers middle 2 and right 3, so the
    // index is not simply SDL's number less one.
    Frame({MouseButton(true, 10, 10, SDL_BUTTON_RIGHT), MouseButton(true, 10, 10, SDL_BUTTON_MIDDLE),
           MouseButton(true, 10, 10, SDL_BUTTON_X1)});
    EXPECT_FALSE(in.mouseDown[0]);
    EXPECT_TRUE(in.mouseDown[1]);
    EXPECT_TRUE(in.mouseDown[2]);
}

struct ScaleCase {
    int winW, winH, drawW, drawH;
    int x, y;      // window points, top-left origin
    float px, py;  // drawable pixels, bottom-left origin
};

TEST_F(MapperTest, WindowPointsBecomeDrawablePixelsAtEveryScale) {
    const ScaleCase cases[] = {
        {360, 640, 360, 640, 0, 0, 0, 640},         // top-left corner
        {360, 640, 360, 640, 360, 640, 360, 0},     // bottom-right corner
        {360, 640, 720, 1280, 100, 40, 200, 1200},  // high DPI, twice the pixels
        {400, 300, 600, 450, 200, 150, 300, 225},   // one and a half
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawW) + "x" + std::to_string(c.drawH) + " drawable");
        map.SetSize(c.winW, c.winH, c.drawW, c.drawH);
        Frame({MouseButton(true, c.x, c.y)});
        EXPECT_FLOAT_EQ(in.mousePosition.x, c.px);
        EXPECT_FLOAT_EQ(in.mousePosition.y, c.py);
        // ToWindow must undo both the scaling and the flip. In the last case (200, 150) goes to
        // 200 * 1.5 = 300 and (300 - 150) * 1.5 = 225, and has to come back as (200, 150).
        SDL_Point back = map.ToWindow({c.px, c.py});
        EXPECT_EQ(back.x, c.x);
        EXPECT_EQ(back.y, c.y);
        // Lets go of the button so that the next case starts with a fresh press.
        Frame({MouseButton(false, c.x, c.y)});
    }
}

TEST_F(MapperTest, AMouseMoveOfSomePointsGivesTheSameAxisAtAnyPixelDensity) {
    float axis[2];
    for (int scale = 1; scale <= 2; ++scale) {
        map.SetSize(360, 640, 360 * scale, 640 * scale);
        // Sets a known starting point, so that the next frame's delta is exactly ten points
        // whatever came before.
        Frame({MouseMotion(100, 100)});
        Frame({MouseMotion(110, 100)});
        // At scale 2 the same move is 20 pixels instead of 10, so axisScale has to be half as
        // large for the products to agree.
        axis[scale - 1] = in.mouseDelta.x * in.axisScale;
    }
    EXPECT_FLOAT_EQ(axis[0], axis[1]);
    EXPECT_GT(axis[0], 0.75f) << "ten points of mouse movement in a frame is a drag";
}

TEST_F(MapperTest, AFingerIsATouchWithPhasesAndDrivesThePrimaryPointer) {
    map.SetSize(360, 640, 720, 1280);
    Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    // 0.25 * 720 = 180 across, and (1 - 0.25) * 1280 = 960 up from the bottom.
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 180);
    EXPECT_FLOAT_EQ(in.touches[0].position.y, 960);
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_FLOAT_EQ(in.mousePosition.x, 180);
    EXPECT_FLOAT_EQ(in.mousePosition.y, 960);

    Frame({});
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(in.mouseHeld[0]);

    Frame({Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f)});
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    // The delta is in drawable pixels as well: (0.5 - 0.25) * 720 = 180.
    EXPECT_FLOAT_EQ(in.touches[0].deltaPosition.x, 180);
    EXPECT_FLOAT_EQ(in.mousePosition.x, 360);
    EXPECT_FLOAT_EQ(in.mouseDelta.x, 180);

    Frame({Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)});
    // A lifted finger stays in the list for one frame as Ended, so that scripts can see it go; the
    // empty frame below removes it.
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseUp[0]);
    // The lift brings a position of its own, which counts in the same frame: (1 - 0.5) * 1280 =
    // 640.
    EXPECT_FLOAT_EQ(in.mousePosition.y, 640);

    Frame({});
    EXPECT_TRUE(in.touches.empty());
    EXPECT_FALSE(in.mouseHeld[0]);
}

TEST_F(MapperTest, MouseCopiesOfTouchesAreIgnored) {
    Frame({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), MouseMotion(10, 10, SDL_TOUCH_MOUSEID),
           MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_FLOAT_EQ(in.mousePosition.x, 180) << "the pointer stays with the finger";
    EXPECT_FLOAT_EQ(in.mousePosition.y, 320);

    // The finger lifts first; the copy's release must not release anything again, nor its later press press.
    Frame({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_TRUE(in.mouseUp[0]);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    // From a real mouse this would give a wheelDelta of 0.1.
    wheel.wheel.preciseY = 1;
    Frame({MouseButton(false, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), wheel});
    EXPECT_FALSE(in.mouseDown[0]);
    EXPECT_FALSE(in.mouseUp[0]);
    EXPECT_FALSE(in.mouseHeld[0]);
    EXPECT_FLOAT_EQ(in.wheelDelta, 0);
}

TEST_F(MapperTest, ASecondFingerMakesTwoTouchesAndLeavesThePointerWithTheFirst) {
    // SDL's ids 100 and 200 become 0 and 1, in the order the fingers come down.
    Frame({Finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f)});
    Frame({Finger(SDL_FINGERDOWN, 200, 0.75f, 0.5f)});
    ASSERT_EQ(in.touches.size(), 2u);
    ASSERT_NE(TouchOf(1), nullptr);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
    EXPECT_FALSE(in.mouseDown[0]) << "the second finger is no second press";
    EXPECT_FLOAT_EQ(in.mousePosition.x, 90);

    // A pinch: both fingers move apart; only the first one moves the pointer.
    Frame({Finger(SDL_FINGERMOTION, 100, 0.125f, 0.5f), Finger(SDL_FINGERMOTION, 200, 0.875f, 0.5f)});
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    // 0.875 * 360 - 0.125 * 360 = 315 - 45 = 270.
    EXPECT_FLOAT_EQ(TouchOf(1)->position.x - TouchOf(0)->position.x, 270);
    EXPECT_FLOAT_EQ(in.mousePosition.x, 45);

    Frame({Finger(SDL_FINGERMOTION, 200, 0.9f, 0.5f)});
    EXPECT_FLOAT_EQ(in.mousePosition.x, 45);
    EXPECT_FLOAT_EQ(in.mouseDelta.x, 0);

    // Lifting the second finger releases nothing; a new finger gets the free id again.
    Frame({Finger(SDL_FINGERUP, 200, 0.9f, 0.5f)});
    EXPECT_FALSE(in.mouseUp[0]);
    EXPECT_TRUE(in.mouseHeld[0]);
    // The first finger still holds id 0, so this one gets 1, the lowest that is free.
    Frame({Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)});
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_NE(TouchOf(1), nullptr);
    // Lifting the finger that drives the pointer is the release, even with another finger still
    // down.
    Frame({Finger(SDL_FINGERUP, 100, 0.1f, 0.5f)});
    EXPECT_TRUE(in.mouseUp[0]);
}

TEST_F(MapperTest, TheWheelGivesTheScrollAxisBothWays) {
    struct Case {
        float preciseY;
        Uint32 direction;
        float axis;
    } const cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 0.1f},
        {-2, SDL_MOUSEWHEEL_NORMAL, -0.2f},
        {1, SDL_MOUSEWHEEL_FLIPPED, -0.1f},
        {0.5f, SDL_MOUSEWHEEL_NORMAL, 0.05f},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.preciseY;
        // The whole-number field loses the fraction: for 0.5 it is 0, so the expected 0.05 can
        // only come from preciseY.
        e.wheel.y = int(c.preciseY);
        e.wheel.direction = c.direction;
        Frame({e});
        // Each frame reports its own wheel movement: the second case gives -0.2, with nothing left
        // of the 0.1 before it.
        EXPECT_FLOAT_EQ(in.wheelDelta, c.axis) << c.preciseY;
    }
}

TEST_F(MapperTest, KeysOfTheGameAreMappedAndBackIsEscape) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } const cases[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        Frame({KeyEvent(true, c.sdl)});
        EXPECT_TRUE(in.keyDown[int(c.key)]);
        // Indexed by the game's key, so the Android back button has to show up as Escape here.
        EXPECT_TRUE(in.keyHeld[int(c.key)]);
        Frame({KeyEvent(true, c.sdl, 0, 1)});
        EXPECT_FALSE(in.keyDown[int(c.key)]) << "a held key repeats no press";
        Frame({KeyEvent(false, c.sdl)});
        EXPECT_FALSE(in.keyHeld[int(c.key)]);
    }
    Frame({KeyEvent(true, SDLK_a)});
    // Goes through the whole array: a key the game does not use must not show up as some other
    // key.
    for (bool down : in.keyDown) EXPECT_FALSE(down);
}

TEST_F(MapperTest, F11AndAltEnterToggleFullScreenWithoutAKeyPress) {
    Frame({KeyEvent(true, SDLK_F11), KeyEvent(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_EQ(calls, (std::vector<std::string>{"fullscreen", "fullscreen"}));
    // Return pressed with Alt is used up by the full-screen toggle and must not reach the scripts
    // as a press.
    EXPECT_FALSE(in.keyDown[int(Key::Return)]);
    // Without Alt the same key is an ordinary press, and the hook is not called again.
    Frame({KeyEvent(true, SDLK_RETURN)});
    EXPECT_TRUE(in.keyDown[int(Key::Return)]);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MapperTest, MinimisingOrLosingFocusPausesAndComingBackResumes) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> calls;
    } const cases[] = {
        {"minimise, restore",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
        {"focus lost, gained",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pause", "resume"}},
        {"background, foreground",
         {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND), Plain(SDL_APP_WILLENTERFOREGROUND),
          Plain(SDL_APP_DIDENTERFOREGROUND)},
         {"pause", "resume"}},
        // Minimising takes the focus too: one pause, and still paused while restored without focus.
        {"minimise with focus lost, restore, focus back",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pause", "resume"}},
        // Focus can come back before the window is restored.
        {"minimise, focus back while minimised, restore",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // A mapper of its own for each case, so that no minimised or unfocused state is carried
        // over. It writes to the same calls, which is why they are cleared first.
        InputMapper fresh(in, Hooks());
        for (const SDL_Event& e : c.events) {
            fresh.Map(e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Checked right after the event, since the list of calls alone does not show at
                // which event the pause began.
                EXPECT_TRUE(fresh.paused());
            }
        }
        // Compares the whole record, so a repeated call fails as well: going to the background
        // sends two events each way but may pause and resume just once.
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(fresh.paused());
        EXPECT_FALSE(fresh.minimized());
    }
}

TEST_F(MapperTest, ClosingTheWindowOrTerminatingCallsTheQuitHook) {
    for (Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_APP_TERMINATING)}) {
        calls.clear();
        // No snapshot is taken here: the hook is called from within Map, without waiting for
        // BeginFrame.
        map.Map(Plain(type));
        EXPECT_EQ(calls, (std::vector<std::string>{"quit"})) << type;
    }
}

}  // namespace
}  // namespace tessera
