// What the player sees and touches as the window changes: the strip's tap limit after a resize, drags at any
// frame rate, a dropped press, and the celebration in the camera's view.

#include <functional>
#include <map>
#include <tuple>

#include "board/TileName.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

TEST_F(PlayTest, TapLimitFollowsTheStripWhenTheWindowChanges) {
    Device::SetScreenSize(1080, 1920);
    LoadFake();
    RunIntro();
    const float before = play->HudEdge.y;
    // The size changes while the scene is running and nothing is reloaded, so the limit has to be
    // worked out anew during play.
    Device::SetScreenSize(1920, 1400);
    // The layout and the limit that is read from it get two frames to catch up.
    Frames(2);
    const float limit = play->HudEdge.y;
    EXPECT_NEAR(limit, ScreenPositionOf(GameObject::Find("PanelLimit")).y, 0.01f);
    EXPECT_LT(limit, 1400);
    EXPECT_NE(limit, before);
    // Just under the strip's new edge a tap picks; on the strip's background it does not.
    GameObject* below = TileAt("MJ:0:1:3:4:0:2", 0.3f, (limit - 12) / 1400.0f, 20, 0.5f);
    // TileAt takes fractions of the screen, so pixel heights are divided by the new height of
    // 1400. The two tiles sit 12 pixels below and above the limit.
    GameObject* onStrip = TileAt("MJ:0:2:3:5:0:2", 0.5f, (limit + 12) / 1400.0f, 20, 0.5f);
    Frame();
    Tap(ScreenOf(below));
    Tap(ScreenOf(onStrip));
    EXPECT_TRUE(Picked(below->name));
    EXPECT_FALSE(Picked(onStrip->name));
}

TEST_F(PlayTest, ASlowDragTurnsTheCameraAtThirtyAndAtOneHundredFortyFourHertz) {
    float turned[2] = {};
    const float rates[2] = {30, 144};
    for (int k = 0; k < 2; ++k) {
        SetUp();
        LoadFake();
        RunIntro();
        GameObject* tile = TileAt("MJ:0:1:3:4:0:2");
        Frame();
        // The rig sits two levels above the camera, so a change in that hierarchy has to be
        // followed here.
        auto* rig = Cam()->transform().parent()->parent()->gameObject()->GetComponent<OrbitCameraRig>();
        ASSERT_NE(rig, nullptr);
        // The starting angle is kept because only the turn made by this drag is compared.
        const float look = rig->LookAngle;
        const float dt = 1.0f / rates[k];
        Vec2 at = ScreenOf(tile);
        Input::PointerMove(at.x, at.y);
        Input::PointerDown(at.x, at.y);
        // 100 pixels a second for 0.8 s: under 2 pixels a frame at 60 Hz.
        const int frames = int(0.8f * rates[k]);
        for (int i = 0; i < frames; ++i) {
            // The step depends on the frame time: about 3.3 pixels at 30 Hz but 0.7 at 144 Hz. A
            // fixed number of pixels per frame as the start of a drag would miss the faster rate.
            at.x += 100 * dt;
            Input::PointerMove(at.x, at.y);
            Engine::Get().Frame(dt);
        }
        Input::PointerUp(at.x, at.y);
        Engine::Get().Frame(dt);
        Engine::Get().Frame(dt);
        // A slow drag must not end as a tap, although it starts on the tile and moves little in
        // each frame.
        EXPECT_FALSE(Picked(tile->name)) << rates[k];
        turned[k] = rig->LookAngle - look;
        EXPECT_GT(turned[k], 5) << rates[k];
    }
    // Both drags cover about 80 pixels, so the turns should be alike; the margin of 35 percent of
    // the larger one allows for the different frame steps.
    EXPECT_NEAR(turned[0], turned[1], 0.35f * std::max(turned[0], turned[1]));
}

TEST_F(PlayTest, ALongFrameDuringADragLeavesTheNextTapWhole) {
    LoadFake();
    RunIntro();
    GameObject* tile = TileAt("MJ:0:1:3:4:0:2");
    Frame();
    Vec2 at = ScreenOf(tile);
    Input::PointerMove(at.x, at.y);
    Input::PointerDown(at.x, at.y);
    Seconds(0.2f);
    for (int i = 0; i < 5; ++i) {
        at.x += 20;
        Input::PointerMove(at.x, at.y);
        Frame();
    }
    // The drag has to be under way first, or the long frame would have no drag to interrupt.
    ASSERT_TRUE(play->DragStarted);
    Engine::Get().Frame(0.6f);  // the press is dropped
    // The release arrives when its press is already gone, and it must not leave the drag state
    // set.
    Input::PointerUp(at.x, at.y);
    Frame();
    Seconds(0.5f);
    // A drag flag left over from before would swallow this tap. The tile's position is taken again
    // because the camera has turned.
    Tap(ScreenOf(tile));
    EXPECT_TRUE(Picked(tile->name));
}

TEST_F(PlayTest, TheCelebrationGoesUpInTheCameraViewAboveTheGroundAtEverySize) {
    struct Case {
        int w, h, theme;
    };
    // Each size comes with a different theme, so upright and wide screens and four themes are
    // covered in four runs.
    for (Case c : {Case{720, 1280, 0}, Case{1080, 2340, 1}, Case{1280, 720, 2}, Case{1920, 1080, 3}}) {
        SetUp();
        Device::SetScreenSize(c.w, c.h);
        Game().choice.theme = c.theme;
        LoadFake();
        RunIntro();
        Game().board.tilesLeft = 0;
        Game().board.won = true;
        Seconds(0.6f);
        GameObject* show = play->FinalEffect.get();
        ASSERT_NE(show, nullptr);
        // The waits add up, so the pieces are looked at 0.2, 1.5 and 3.0 s after the effect is
        // found, both while they rise and after some have stopped.
        for (float wait : {0.2f, 1.3f, 1.5f}) {
            Seconds(wait);
            int pieces = 0;
            for (int i = 0; i < show->transform().childCount(); ++i) {
                Transform* t = show->transform().GetChild(i);
                // Children without a Rigidbody are not flying pieces and are left out of the
                // count.
                if (!t->gameObject()->GetComponent<Rigidbody>()) continue;
                ++pieces;
                Vec3 s = Cam()->WorldToScreenPoint(t->position());
                const std::string at = t->gameObject()->name + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
                EXPECT_GT(t->position().y, 0) << at;
                // A point behind the camera can also project to coordinates within the screen, so
                // the depth has to be checked as well.
                EXPECT_GT(s.z, 0) << at;
                EXPECT_TRUE(s.x > 0 && s.x < float(c.w) && s.y > 0 && s.y < float(c.h))
                    << at << " at " << s.x << "," << s.y;
            }
            // The exact count keeps the position checks from passing because pieces are missing.
            EXPECT_EQ(pieces, 8);
        }
    }
}

TEST_F(PlayTest, TheZoomButtonShowsWhereItsNextPressGoesAndTheToggleShowsWhatItDoes) {
    LoadFake();
    RunIntro();
    auto picture = [](const char* path) {
        auto* img = GameObject::Find(path)->GetComponent<UiImage>();
        // A missing image or sprite gives an empty path, which fails the comparison instead of
        // crashing; the object itself must exist.
        return img && img->sprite ? img->sprite->path : std::string();
    };
    EXPECT_EQ(picture("Canvas/UiPanel/ButtonReshuffle0"), "Ui/Buttons/view_toggle");
    // Half the far distance lies on the near side of the 0.75 mark that the checks below use, so
    // the next press should lead outwards.
    Game().camera.closestDistance = 0.5f * play->FarDistance;
    Frame();
    EXPECT_EQ(picture("Canvas/UiPanel/ButtonZoom0"), "Ui/Buttons/zoom_out");
    Press("Canvas/UiPanel/ButtonZoom0");
    // The zoom is a glide and not a jump, so it gets a second to arrive before distance and
    // picture are read.
    Seconds(1.0f);
    EXPECT_GT(Game().camera.closestDistance, 0.75f * play->FarDistance);  // it went out, as shown
    EXPECT_EQ(picture("Canvas/UiPanel/ButtonZoom0"), "Ui/Buttons/zoom");
    Press("Canvas/UiPanel/ButtonZoom0");
    Seconds(1.0f);
    EXPECT_LT(Game().camera.closestDistance, 0.75f * play->FarDistance);  // and in again
    EXPECT_EQ(picture("Canvas/UiPanel/ButtonZoom0"), "Ui/Buttons/zoom_out");
}

}  // namespace
}  // namespace tessera::testing

namespace tessera::testing {
namespace {

TEST_F(PlayTest, ARefusedPickFlushesTheBlockedTileDimRedForAMoment) {
    Game().choice.theme = 0;
    Game().choice.level = 0;
    // This loads the playable scene instead of the fake board, because the colour change comes
    // from the real one. The fixture's board pointer stays null here.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("MainGame0"));
    BindScene();
    // The limit is 1800 frames, or 30 s, instead of the 600 that RunIntro allows.
    for (int i = 0; i < 1800 && !(play->PlayStarted && !play->BusyTime.Waiting()); ++i) Frame();
    Seconds(1.0f);
    // A tile of the current shape with both neighbours along x taken is blocked.
    std::map<std::tuple<int, int, int>, GameObject*> cells;
    std::vector<GameObject*> tiles;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        TileName t;
        if (TileName::Parse(g->name, t)) {
            // Tiles of each shape go into the map, since a neighbour blocks whatever its shape;
            // those of the current shape alone become candidates.
            cells[{t.x, t.y, t.z}] = g;
            if (t.shape == Game().board.currentShape) tiles.push_back(g);
        }
        for (int i = 0; i < g->transform().childCount(); ++i) walk(g->transform().GetChild(i)->gameObject());
    };
    for (auto& r : Engine::Get().Roots()) walk(r.get());
    GameObject* blocked = nullptr;
    for (GameObject* g : tiles) {
        TileName t;
        TileName::Parse(g->name, t);
        // Neighbours along z are required too, so the chosen tile is shut in on four sides.
        if (cells.count({t.x - 1, t.y, t.z}) && cells.count({t.x + 1, t.y, t.z}) && cells.count({t.x, t.y, t.z - 1}) &&
            cells.count({t.x, t.y, t.z + 1}))
            blocked = g;
    }
    ASSERT_NE(blocked, nullptr);
    auto* r = blocked->GetComponent<MeshRenderer>();
    // The colour is copied now, because the material changes while the tile is flushed.
    const Color before = r->materials[0]->color;
    // The message goes straight to the board's script, so the result does not depend on the tile
    // being visible or under the pointer.
    GameObject::Find("Scripts")->SendMessage("SeledObject", blocked->name);
    Frames(2);
    const Color flushed = r->materials[0]->color;
    // Green must fall below 60 percent of its old value and red must exceed it by 0.3, so a tile
    // that merely got darker would not pass.
    EXPECT_LT(flushed.g, before.g * 0.6f);
    EXPECT_GT(flushed.r, flushed.g + 0.3f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(r->materials[0]->color.g, before.g);
}

}  // namespace
}  // namespace tessera::testing
