// The camera rig, the distance glide and the small camera mover, with the figures the game depends on.

#include "play/CameraProc.h"
#include "state/GameState.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

// The current distance picks the goal: 100 still counts as near and goes out to 153, 120 counts as
// far and comes in to 30.6.
TEST_F(PlayTest, ZoomButtonGoesOutFromNearAndInFromFar) {
    struct Case {
        float from, goal;
    };
    for (Case c : {Case{100, 153}, Case{120, 30.6f}}) {
        SetUp();
        LoadFake();
        RunIntro();
        Game().camera.closestDistance = c.from;
        Press("Canvas/UiPanel/ButtonZoom0");
        EXPECT_FLOAT_EQ(play->DistanceGoal, c.goal) << c.from;
        EXPECT_FLOAT_EQ(play->DistanceGlideSpeed, 30);
        EXPECT_TRUE(Log::Contains("OnButtonZoom"));
        Seconds(1.0f);
        float d = Game().camera.closestDistance;
        // Only progress is asked for after one second, not arrival: from 100, less than 53 must be
        // left to go.
        EXPECT_LT(std::fabs(d - c.goal), std::fabs(c.from - c.goal)) << c.from;
    }
}

TEST_F(PlayTest, IntroductionEndsLookingDownOnTheShapeFromAboveTheGround) {
    for (int theme = 0; theme < 4; ++theme) {
        SetUp();
        Game().choice.theme = theme;
        LoadFake();
        const Transform& cam = Cam()->transform();
        auto* rig = cam.parent()->parent()->gameObject()->GetComponent<OrbitCameraRig>();
        ASSERT_NE(rig, nullptr);
        // TiltMin holds the lower bound with its sign turned: a bound of 35 degrees is stored as
        // -35. It must be read before the introduction runs, because the bound has changed by the
        // end and the checks below compare against the old one.
        const float rest = -rig->TiltMin;
        RunIntro();
        const Transform* pivot = cam.parent();
        // The introduction's pitch input leaves the tilt on its lower bound, a comfortable look down; the game
        // then lets the player go lower.
        EXPECT_FLOAT_EQ(rig->TiltAngle, rest) << theme;
        EXPECT_GE(rest, 30) << theme;
        EXPECT_LE(rest, 45) << theme;
        EXPECT_LT(-rig->TiltMin, rest) << theme;
        Vec3 forward = cam.rotation() * Vec3{0, 0, 1};
        // A unit vector with y below -0.5 points more than 30 degrees under the horizon, which
        // ties the tilt figure to what the camera really looks at.
        EXPECT_LT(forward.y, -0.5f) << theme;
        EXPECT_GT(cam.position().y, pivot->position().y + 3) << theme;
        EXPECT_GT(cam.position().y, 3) << theme;  // the ground is at 0
    }
}

TEST_F(PlayTest, ReshuffleButtonIsAQuickZoomToggleThatAsksTheBoardNothing) {
    LoadFake();
    RunIntro();
    Game().camera.closestDistance = 100;
    play->DistanceGlideSpeed = 30;
    Press("Canvas/UiPanel/ButtonReshuffle0");
    EXPECT_TRUE(Log::Contains("closestDistance1  100"));
    EXPECT_FLOAT_EQ(play->DistanceGoal, 153);
    EXPECT_GT(play->DistanceGlideTime, 0.2f);
    // Searches the names the board received for the word itself, so any message containing it
    // fails the test, not just one exact name.
    for (auto& m : board->got) EXPECT_EQ(m.name.find("Reshuffle"), std::string::npos);
}

TEST(CameraGlide, FastGlideStopsShortOfTheNearDistance) {
    Engine::Reset();
    PlayScript p;
    Game().camera.closestDistance = 153;
    p.DistanceGoal = 30.6f;
    p.DistanceGlideSpeed = 80;
    p.DistanceGlideTime = 0.3f;
    // Sixty steps make one second, over three times the 0.3 set as glide time, so the distance
    // checked next is where the glide ends: about 40, some 9.4 short of the goal of 30.6.
    for (int i = 0; i < 60; ++i) p.GlideDistance(1.0f / 60.0f);
    EXPECT_NEAR(Game().camera.closestDistance, 40, 1.0f);
    // The distance is shared game state, so the default goes back in for whichever test runs next.
    Game().camera.closestDistance = CameraShared{}.closestDistance;
}

TEST(CameraRig, AHeldPitchInputTiltsUntilTheLimit) {
    Engine::Reset();
    // Inputs live in shared game state too; they are zeroed here and again at the end so that no
    // held input crosses between tests.
    Game().camera.turnInput = Game().camera.tiltInput = 0;
    GameObject* rig = GameObject::Create("Rig");
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    auto* orbit = rig->AddComponent<OrbitCameraRig>();
    orbit->TurnSmoothing = 0;
    Game().camera.tiltInput = -1;
    Game().camera.turnInput = 2;
    Engine::Get().RunFrames(10);
    // Each frame turns 1.5 degrees per unit of input, and a negative tilt input raises the angle:
    // 10 * 1.5 = 15 for the tilt, 10 * 1.5 * 2 = 30 for the look.
    EXPECT_FLOAT_EQ(orbit->TiltAngle, 15);
    EXPECT_FLOAT_EQ(orbit->LookAngle, 30);
    Engine::Get().RunFrames(100);
    // Another 100 frames would reach 15 + 150 = 165, so 75 is the upper limit at work. The way
    // back would likewise run to 75 - 300 = -225 and is held at -45.
    EXPECT_FLOAT_EQ(orbit->TiltAngle, 75);
    EXPECT_NEAR(pivot->transform().localEulerAngles().x, 75, 0.01f);
    Game().camera.tiltInput = 1;
    Engine::Get().RunFrames(200);
    EXPECT_FLOAT_EQ(orbit->TiltAngle, -45);
    Game().camera.turnInput = Game().camera.tiltInput = 0;
}

TEST(CameraRig, FollowsTheTargetAndHoldsTheCameraAtTheGlobalDistance) {
    Engine::Reset();
    GameObject* target = GameObject::Create("MastTargetObj");
    GameObject* rig = GameObject::Create("Rig");
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    GameObject* cam = GameObject::Create("Cam", &pivot->transform());
    cam->transform().SetLocalPosition({0, 0, -1});
    auto* orbit = rig->AddComponent<OrbitCameraRig>();
    orbit->Target = target;
    orbit->MoveSpeed = 3;
    auto* keeper = rig->AddComponent<CameraDistanceKeeper>();
    // The keeper takes this distance from where the camera stands when the component is added,
    // before any frame runs. The camera therefore has to be placed at -1 first.
    EXPECT_FLOAT_EQ(keeper->OriginalDist, 1);
    Game().camera.closestDistance = 30.6f;
    target->transform().SetPosition({10, 0, 0});
    Engine::Get().RunFrames(1);
    // One frame covers 0.5 of the 10 units, the 5 percent that a speed of 3 gives over a sixtieth
    // of a second. As the gap shrinks so does the step, hence the many frames before the arrival
    // check.
    EXPECT_NEAR(rig->transform().position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -30.6f);
    Engine::Get().RunFrames(300);
    EXPECT_NEAR(rig->transform().position().x, 10, 0.01f);
    // A wall between pivot and camera does not pull it in: the global distance is the lower bound.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(pivot->transform().position() + Vec3{0, 0, -0.5f});
    wall->AddComponent<BoxCollider>()->SetSize({5, 5, 0.1f});
    Engine::Get().RunFrames(2);
    // Protecting reports that something is in the way even though the distance does not change.
    EXPECT_TRUE(keeper->Protecting);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -30.6f);
    Game().camera.closestDistance = CameraShared{}.closestDistance;
}

// The keeper reuses its last probe while nothing in the scene changed; each kind of change that can put a wall
// behind a camera at rest must still reach it on the next frame.
TEST(CameraRig, AWallThatAppearsBehindAStillCameraPullsItIn) {
    // The first function takes the wall out of the camera's path, the second makes it block; the
    // camera settles in between. Each case alters one kind of state, so a change the keeper fails
    // to notice shows up under its own name.
    struct Case {
        const char* what;
        std::function<void(GameObject*wall, GameObject*holder)> before, change;
    };
    const Case cases[] = {
        {"moved into the way",
         [](GameObject* w, GameObject*) {
             w->transform().SetLocalPosition({50, 0, -5});
         },
         [](GameObject* w, GameObject*) {
             w->transform().SetLocalPosition({0, 0, -5});
         }},
        {"its parent moved",
         [](GameObject*, GameObject* h) {
             h->transform().SetLocalPosition({50, 0, 0});
         },
         [](GameObject*, GameObject* h) { h->transform().SetLocalPosition({}); }},
        {"collider switched on", [](GameObject* w, GameObject*) { w->GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject* w, GameObject*) { w->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"object switched on", [](GameObject* w, GameObject*) { w->SetActive(false); },
         [](GameObject* w, GameObject*) { w->SetActive(true); }},
        {"collider grown",
         [](GameObject* w, GameObject*) {
             // At x = 2 and 0.1 wide the box spans 1.95 to 2.05 and misses the line behind the
             // pivot. Grown to 5 wide it spans -0.5 to 4.5 and covers it, without the object
             // moving.
             w->transform().SetLocalPosition({2, 0, -5});
             w->GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
         },
         [](GameObject* w, GameObject*) {
             w->GetComponent<BoxCollider>()->SetSize({5, 5, 0.1f});
         }},
        {"collider centred",
         [](GameObject* w, GameObject*) {
             // Shifts the box inside its object: it spans 37.5 to 42.5 while the transform stays
             // in place, so watching transforms alone would miss the change back.
             w->GetComponent<BoxCollider>()->SetCenter({40, 0, 0});
         },
         [](GameObject* w, GameObject*) { w->GetComponent<BoxCollider>()->SetCenter({}); }},
        {"trigger made solid", [](GameObject* w, GameObject*) { w->GetComponent<BoxCollider>()->SetTrigger(true); },
         [](GameObject* w, GameObject*) { w->GetComponent<BoxCollider>()->SetTrigger(false); }},
        {"no-clip tag taken off",
         [](GameObject* w, GameObject*) {
             w->SetTag("Player");
             // The body stays on when the tag is removed, so the tag alone decides whether the
             // wall counts.
             w->AddComponent<Rigidbody>()->isKinematic = true;
         },
         [](GameObject* w, GameObject*) { w->SetTag("Untagged"); }},
        {"collider added", [](GameObject* w, GameObject*) { Destroy(w->GetComponent<BoxCollider>()); },
         [](GameObject* w, GameObject*) {
             w->AddComponent<BoxCollider>()->SetSize({5, 5, 0.1f});
         }},
    };
    const float closest = Game().camera.closestDistance;
    // The shared distance is a lower bound for the camera, so it must be below the wall's 5 units
    // or nothing could pull the camera in.
    Game().camera.closestDistance = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        GameObject* rig = GameObject::Create("Rig");
        GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
        GameObject* cam = GameObject::Create("Cam", &pivot->transform());
        cam->transform().SetLocalPosition({0, 0, -10});
        auto* keeper = rig->AddComponent<CameraDistanceKeeper>();
        GameObject* holder = GameObject::Create("Holder");
        GameObject* wall = GameObject::Create("Wall", &holder->transform());
        wall->transform().SetLocalPosition({0, 0, -5});
        // The near face lies at -5 + 0.05 = -4.95. The final -4.85 leaves 0.1 for the probe's
        // radius.
        wall->AddComponent<BoxCollider>()->SetSize({5, 5, 0.1f});
        c.before(wall, holder);
        // Long enough for the camera to come to rest. The two assertions below make sure the wall
        // is really out of the way, since otherwise the change would prove nothing.
        Engine::Get().RunFrames(300);
        ASSERT_FALSE(keeper->Protecting);
        ASSERT_NEAR(cam->transform().localPosition().z, -10, 1e-3f);
        c.change(wall, holder);
        // A single frame, because the change has to be noticed at once; the movement itself gets
        // the 60 frames that follow.
        Engine::Get().RunFrames(1);
        EXPECT_TRUE(keeper->Protecting);
        Engine::Get().RunFrames(60);
        // Pulled in to the wall's near face, less the probe's radius.
        EXPECT_NEAR(cam->transform().localPosition().z, -4.85f, 0.01f);
    }
    Game().camera.closestDistance = closest;
}

TEST(CameraProcSteps, MovesAreBoundedAndZoomIsCapped) {
    Engine::Reset();
    GameObject* g = GameObject::Create("Cam");
    auto* c = g->AddComponent<CameraProc>();
    int moves = 0;
    // One call more than the limit: 30 are accepted and the last is refused. An accepted call is
    // recognised by its raising CamMoveXTime.
    for (int i = 0; i < 31; ++i) {
        float before = c->CamMoveXTime;
        c->CamMoveX(1);
        if (c->CamMoveXTime > before) ++moves;
        c->Step(0.02f);  // the step ends before the next call
    }
    EXPECT_EQ(moves, 30);
    EXPECT_EQ(c->CamMoveXCount, 30);
    // A positive argument moves towards negative x at 0.4 units a second: 30 steps of 0.02 s give
    // -0.24.
    EXPECT_NEAR(g->transform().position().x, -30 * 0.4f * 0.02f, 1e-4f);

    c->CamZoom(7);
    // The caps differ by direction: 7 is cut to 3, while -9 is cut to -2.5 further down.
    EXPECT_FLOAT_EQ(c->CamZoomIOSpeed, 3.0f);
    EXPECT_FLOAT_EQ(c->CamZoomVal, 3.0f);
    c->CamZoom(-9);  // ignored: the previous step is still running
    EXPECT_FLOAT_EQ(c->CamZoomVal, 3.0f);
    // Lets the running zoom step end; until then a new CamZoom call has no effect.
    c->Step(0.05f);
    c->CamZoom(-9);
    EXPECT_FLOAT_EQ(c->CamZoomIOSpeed, -2.5f);
    c->Step(0.05f);
    c->CamZoom1(4);
    EXPECT_FLOAT_EQ(c->CamZoomTime, 0.12f);

    Log::SetCapture(true);
    // Empties the capture so that the line found below can only come from this CamRotY call.
    Log::ClearCaptured();
    c->CamRotY(2);
    EXPECT_TRUE(Log::Contains("YYY 2"));
    EXPECT_FLOAT_EQ(c->TargetYSpeed, 20);
    Log::SetCapture(false);
}

TEST(CameraProcSteps, TurnsAboutTheTarget) {
    Engine::Reset();
    GameObject* target = GameObject::Create("T");
    GameObject* g = GameObject::Create("Cam");
    g->transform().SetPosition({0, 0, -10});
    auto* c = g->AddComponent<CameraProc>();
    c->target = target;
    c->CamRotX(9);  // 90 degrees per second for 0.15 s
    for (int i = 0; i < 15; ++i) c->Step(0.01f);
    EXPECT_NEAR(Length(g->transform().position()), 10, 1e-3f);
    // Measured from the starting direction, so the angle begins at 0: 90 * 0.15 = 13.5 degrees,
    // with the camera near x = -2.33, z = -9.72. The target stands at the origin, which is why the
    // length of the position is the orbit's radius and must stay 10.
    EXPECT_NEAR(std::atan2(-g->transform().position().x, -g->transform().position().z) * kRad2Deg, 13.5f, 0.1f);
}

}  // namespace
}  // namespace tessera::testing
