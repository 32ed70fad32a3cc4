/*
 * Opens the older level walls as real scenes, sends them touches and compares the shown cells, the
 * shared game state and the counted scene loads with fixed numbers. The page, and where it matters
 * the theme, is put into the game state before a scene opens, because the wall takes its start
 * from there. The fixtures then wait for the wall's step machine to fall idle before the first
 * press. Levels and pages count from 0, while cells count from 1. Tests that loop over cases call
 * SetUp themselves, so one case leaves nothing to the next.
 */
#include "tests/menu/OlderScreensKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

class RandomWallTest : public OlderScreenTest {
protected:
    LevelRandScript* OpenOnPage(int page) {
        Game().olderScreens.randomWallPage = page;
        Open(kLevelCubeRandomScene);
        auto* wall = Script<LevelRandScript>("LevelRandScript");
        EXPECT_NE(wall, nullptr);
        UntilIdle(Game().olderScreens.randomWall.step);
        return wall;
    }
    // A value of -1 stands for a cell without a level.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int n = 1; n <= 9; ++n) out.push_back(Cell(n)->ShownLevel);
        return out;
    }
};

// Fifty levels at nine a page need six pages. Page 5 starts at 5 * 9 = 45 and has levels for five
// cells, which leaves the last four at -1.
TEST_F(RandomWallTest, LastPageOffersFiveLevelsAndIgnoresItsEmptyCells) {
    LevelRandScript* wall = OpenOnPage(5);
    EXPECT_EQ(Game().olderScreens.randomWallPageCount, 6);
    EXPECT_TRUE(Game().ads.reloadInterstitial);
    EXPECT_EQ(Shown(), (std::vector<int>{45, 46, 47, 48, 49, -1, -1, -1, -1}));
    // LCamPos counts from 0, so indexes 5 to 8 are cells 6 to 9. They are touched before the
    // filled cell, because its scene load would hide a wrong one from an empty cell.
    for (int i = 5; i < 9; ++i) {
        SCOPED_TRACE(i);
        TouchAt(OnScreen({wall->LCamPos[i].x, wall->LCamPos[i].y, 0}));
        EXPECT_EQ(SceneLoads(kMainGameScene), 0);
    }
    TouchAt(OnScreen({wall->LCamPos[4].x, wall->LCamPos[4].y, 0}));
    EXPECT_EQ(Game().olderScreens.randomWallLevel, 49);
    EXPECT_TRUE(Game().ads.showInterstitial);
    EXPECT_EQ(SceneLoads(kMainGameScene), 1);
    Frames(1);
    // Theme 0 has 45 levels; the wall's 50 run on into the theme's first ones.
    EXPECT_EQ(Game().choice.theme, 0);
    // Wall level 49 lies past the 45 levels of theme 0, and 49 - 45 = 4.
    EXPECT_EQ(Game().choice.level, 4);
}

TEST_F(RandomWallTest, PagesWrapBothWays) {
    LevelRandScript* wall = OpenOnPage(5);
    TouchAt(OnScreen(wall->RightArrow->transform().position()));
    EXPECT_EQ(wall->SelPage, 0);
    EXPECT_EQ(Game().olderScreens.randomWallPage, 0);
    // The step tells which way the page turned, which the page number alone does not.
    EXPECT_EQ(Game().olderScreens.randomWall.step, WallStep::PageRightDone);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    TouchAt(OnScreen(wall->LeftArrow->transform().position()));
    EXPECT_EQ(wall->SelPage, 5);
    EXPECT_EQ(Game().olderScreens.randomWall.step, WallStep::PageLeftDone);
    EXPECT_TRUE(Log::Contains("sel Left5"));
    EXPECT_EQ(Shown()[0], 45);
}

// Cell 1 has its middle at (0, 2), and a point exactly 0.85 to the side or 1 above still hits it.
// The right control has its middle at (2, -4.7), and its borders miss: 2 - 0.75 = 1.25 does
// nothing, while 1.26 turns the page.
TEST_F(RandomWallTest, CellBordersCountAndControlBordersDoNot) {
    struct Case {
        const char* what;
        Vec2 at;
        int chosen;   // SelLevelC after the touch, -1 for none
        int selPage;  // the wall's page after it
    } cases[] = {
        {"cell 1 at +0.85 x", {0.85f, 2}, 1, 0},
        {"cell 1 at -0.85 x", {-0.85f, 2}, 1, 0},
        {"cell 1 at +1 y", {0, 3}, 1, 0},
        {"right control at 0.75 x", {1.25f, -4.7f}, -1, 0},
        {"right control inside", {1.26f, -4.7f}, -1, 1},
        {"right control at 0.375 y", {2, -4.325f}, -1, 0},
        {"home at 0.375 x", {0.875f, -4.7f}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LevelRandScript* wall = OpenOnPage(0);
        // Level 0 is a valid choice, so -1 is set first to tell an untouched value from a chosen
        // one.
        Game().olderScreens.randomWallLevel = -1;
        // The world point goes in directly, since converting from screen pixels could round a
        // border value to the wrong side.
        wall->CheckWorldPoint(c.at);
        EXPECT_EQ(Game().olderScreens.randomWallLevel, c.chosen);
        EXPECT_EQ(wall->SelPage, c.selPage);
        // A hit on the home control would change neither the level nor the page, so the step is
        // what shows it.
        EXPECT_NE(Game().olderScreens.randomWall.step, WallStep::ToMenu);
    }
}

TEST_F(RandomWallTest, RandomAndHomeControls) {
    LevelRandScript* wall = OpenOnPage(2);
    TouchAt(OnScreen(wall->MenuRandomObj->transform().position()));
    EXPECT_GE(Game().olderScreens.randomWallLevel, 0);
    EXPECT_LT(Game().olderScreens.randomWallLevel, 50);
    EXPECT_EQ(SceneLoads(kMainGameScene), 1);

    // The random choice has already asked for the play scene, so the home control needs a wall
    // opened anew.
    SetUp();
    wall = OpenOnPage(2);
    TouchAt(OnScreen(wall->HomeButton->transform().position()));
    Frames(1);
    EXPECT_EQ(Scene(), kMenuScene);
}

class OneCellWallTest : public OlderScreenTest {
protected:
    // The pointer goes down and up in separate frames, so the screen gets a frame to see each
    // state. The wait lets the wall finish before a following press.
    void Press(Vec2 p) {
        Input::PointerDown(p.x, p.y);
        Frames(1);
        Input::PointerUp(p.x, p.y);
        Frames(1);
        Wait(0.25f);
    }
    LevelScript* OpenWall(int theme, int page) {
        Game().choice.theme = theme;
        Game().olderScreens.page = page;
        Open(kLevelCubeWallScene);
        auto* wall = Script<LevelScript>("LevelScript");
        EXPECT_NE(wall, nullptr);
        UntilIdle(Game().olderScreens.oneCellWall.step);
        Wait(0.5f);  // BusyTime
        return wall;
    }
};

// This wall shows one level a page and treats its ends differently: right on page 9 stays there,
// while left on page 0 goes round to 9. One press left gives page 8, and eight more give 0.
TEST_F(OneCellWallTest, PageRightStopsOnTheLastPageAndLeftWraps) {
    LevelScript* wall = OpenWall(0, 9);
    EXPECT_EQ(Game().olderScreens.pageCount, 10);
    EXPECT_EQ(Cell(1)->ShownLevel, 9);
    Press(OnScreen(wall->RightArrow->transform().position()));
    // The log line proves that the press reached the arrow, so the unchanged page is a real stop
    // and not a miss.
    EXPECT_TRUE(Log::Contains("Checkray pblv_right(Clone)"));
    EXPECT_EQ(wall->SelPage, 9);
    EXPECT_EQ(Cell(1)->ShownLevel, 9);
    Press(OnScreen(wall->LeftArrow->transform().position()));
    EXPECT_EQ(wall->SelPage, 8);
    for (int i = 0; i < 8; ++i) Press(OnScreen(wall->LeftArrow->transform().position()));
    EXPECT_EQ(wall->SelPage, 0);
    Press(OnScreen(wall->LeftArrow->transform().position()));
    EXPECT_EQ(wall->SelPage, 9);
    EXPECT_EQ(Cell(1)->ShownLevel, 9);
}

TEST_F(OneCellWallTest, TheCellChoosesThePagesLevel) {
    LevelScript* wall = OpenWall(1, 3);
    EXPECT_EQ(Game().olderScreens.pageCount, 30);
    Rect r = wall->CellRects[0];
    Press({r.x + r.width, r.y});  // the corner counts
    // The chosen level is kept per theme, here under index 1.
    EXPECT_EQ(Game().olderScreens.level[1], 3);
    EXPECT_EQ(Game().olderScreens.page, 3);
    EXPECT_EQ(Game().choice.level, 3);
    EXPECT_EQ(Game().choice.theme, 1);
    // A scene name that is not registered lands in unknownScenes, so the name is read from there
    // if there is one and from the current scene otherwise.
    EXPECT_EQ(unknownScenes.empty() ? Scene() : unknownScenes.back(), "MainGame1");
}

// The home button is a square of width / 18 at 1920 x 1080 and width / 17 at the other two sizes.
// The arrows mirror each other: the left one starts at 0.15 of the width and the right one ends at
// 0.85.
TEST_F(OneCellWallTest, SingleScreenButtonLayout) {
    struct Case {
        int w, h;
        float homeSize, homeY;
    } cases[] = {{1920, 1080, 1920.0f / 18, 120},
                 {1440, 1080, 1440.0f / 17, 110},
                 {1080, 1920, 1080.0f / 17, 1920.0f / 1080 * 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetUp();
        Device::SetScreenSize(c.w, c.h);
        Open(kLevelCubeSingleScene);
        auto* single = Script<LevelSingleScript>("LevelSingleScript");
        ASSERT_NE(single, nullptr);
        EXPECT_FLOAT_EQ(single->HomeRect.width, c.homeSize);
        EXPECT_FLOAT_EQ(single->HomeRect.height, c.homeSize);
        EXPECT_FLOAT_EQ(single->HomeRect.x, 0.2f * c.homeSize);
        EXPECT_FLOAT_EQ(single->HomeRect.y, c.homeY);
        float arrowW = float(c.w) / 12 * 315 / 256;
        EXPECT_FLOAT_EQ(single->LeftRect.x, 0.15f * float(c.w));
        EXPECT_FLOAT_EQ(single->RightRect.x + arrowW, 0.85f * float(c.w));
        EXPECT_FLOAT_EQ(single->LeftRect.y, 0.7f * float(c.h));
        EXPECT_EQ(single->LabelStyle().fontSize, int(float(c.w) * 30 / 720));
    }
}

TEST_F(OneCellWallTest, SingleScreenLabelButtonsAndCubes) {
    StoreRecord(0, 2, 125.5f, 3);
    Game().olderScreens.page = 2;
    Device::SetScreenSize(1920, 1080);
    Open(kLevelCubeSingleScene);
    auto* single = Script<LevelSingleScript>("LevelSingleScript");
    UntilIdle(Game().olderScreens.singleWall.step);
    Wait(0.5f);
    // Page 2 is labelled as level 3, and the record's 125.5 seconds lose their fraction to give
    // 02:05. Page 3 has no record, so its label below has no time.
    EXPECT_EQ(single->LevelLabel(), "Level:3 (02:05)");
    // GUI rectangles have their origin at the top left; the pointer at the bottom left.
    auto pressGui = [&](Rect r) { Press({r.x + r.width / 2, float(1080) - (r.y + r.height / 2)}); };
    pressGui(single->RightRect);
    EXPECT_EQ(single->SelPage, 3);
    EXPECT_EQ(single->LevelLabel(), "Level:4");
    EXPECT_EQ(Cell(1)->ShownLevel, 3);
    // Stops here if the model has no tiles, because the next step takes its first child.
    ASSERT_GT(Cell(1)->TileCount(), 0);
    // A cube of the cell's model, seen through the cell's camera.
    GameObject* cube = GameObject::Find(Cell(1)->Model->name + "/Cubes")->transform().GetChild(0)->gameObject();
    Vec3 s = GameObject::Find(CubeWallScreen::CellName(1))
                 ->GetComponent<Camera>()
                 ->WorldToScreenPoint(cube->transform().position());
    Press({s.x, s.y});
    EXPECT_TRUE(Log::Contains("Checkray Cube_Box(Clone)"));
    EXPECT_EQ(Game().olderScreens.level[0], 3);
    EXPECT_TRUE(Game().ads.closeBanner);
    EXPECT_EQ(SceneLoads(kMainGameScene), 1);
}

}  // namespace

namespace {

// The button's name is built from the scene's name, so an entry added to OlderLevelScreens needs a
// matching PB_ button on the help page.
TEST_F(OlderScreenTest, TheMenusHelpPageOpensEachOlderScreen) {
    for (const auto& screen : OlderLevelScreens()) {
        SCOPED_TRACE(screen.scene);
        SetUp();
        Open(kMenuScene);
        Wait(0.5f);
        Tap("Menu/Canvas/PB_Help");
        Wait(0.5f);
        Tap(std::string("Menu/Canvas/Help/OlderScreens/PB_") + screen.scene);
        EXPECT_EQ(Scene(), screen.scene);
    }
}

}  // namespace

#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "state/GameState.h"

namespace {

TEST_F(OlderScreenTest, OneCellWallsSetThePlayCameraStatics) {
    struct Case {
        const char* scene;
        float rotX;
    } cases[] = {{kLevelCubeWallScene, 1}, {kLevelCubeSingleScene, -0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        // The statics go back to their defaults first, so values left by the previous scene cannot
        // make this one pass.
        Game().camera.closestDistance = CameraShared{}.closestDistance;
        Game().camera.turnInput = Game().camera.tiltInput = 0;
        Open(c.scene);
        EXPECT_EQ(Game().camera.closestDistance, 10);
        EXPECT_EQ(Game().camera.tiltInput, -10);
        EXPECT_EQ(Game().camera.turnInput, c.rotX);
    }
    Game().camera.closestDistance = CameraShared{}.closestDistance;
    Game().camera.turnInput = Game().camera.tiltInput = 0;
}

}  // namespace
