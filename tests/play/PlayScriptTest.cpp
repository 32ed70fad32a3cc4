// The play controller with a stand-in board: introduction, picking, buttons, messages, the end of a level, exit.

#include <cmath>
#include <limits>

#include "state/GameState.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

TEST_F(PlayTest, IntroductionStartsTheLevelGlidesInAndOnlyThenAcceptsTaps) {
    Game().choice.level = 7;
    LoadFake();
    // LoadFake has already run one frame, so the starting distance and the log line must both be
    // there now.
    EXPECT_FLOAT_EQ(Game().camera.closestDistance, 153);
    EXPECT_TRUE(Log::Contains("Play  Start 7"));
    Frames(2);
    // The board is told to start after a short wait, not in the first frame; a count of exactly
    // one also rules out a repeated message.
    ASSERT_EQ(board->Count("Start0"), 1);
    EXPECT_EQ(ArgInt(board->Last("Start0")->arg), 7);
    EXPECT_FLOAT_EQ(Game().camera.turnInput, 0.3f);

    // A tile tapped during the introduction is never picked.
    GameObject* tile = TileAt("MJ:0:1:1:5:0:5");
    // Half a second is well inside the introduction, which lasts almost four seconds.
    Seconds(0.5f);
    Tap(ScreenOf(tile));
    EXPECT_FALSE(Picked(tile->name));
    // The distance holds for the first second, then glides towards the near distance.
    EXPECT_FLOAT_EQ(Game().camera.closestDistance, 153);
    // Together with the frames already run this makes 71 frames, about 1.18 s, which is past the
    // one-second hold.
    Seconds(0.6f);
    float last = Game().camera.closestDistance;
    EXPECT_LT(last, 153);
    for (int i = 0; i < 50; ++i) {
        Frame();
        // Equality is allowed, so the distance may pause between two frames, but it may not grow.
        EXPECT_LE(Game().camera.closestDistance, last);
        last = Game().camera.closestDistance;
    }
    // After 121 frames, about 2.02 s, the glide is still under way: well in from 153, yet short of
    // the near distance.
    EXPECT_GT(last, 30.6f);
    EXPECT_LT(last, 60.0f);
    EXPECT_FALSE(play->PlayStarted);
    EXPECT_EQ(play->RunStep, PlayScript::Step::IntroGlide);
    // Yaw stops at the end of step 1011; input starts 0.3 s later.
    while (play->RunStep == PlayScript::Step::IntroGlide) Frame();
    EXPECT_FLOAT_EQ(Game().camera.turnInput, 0);
    EXPECT_FALSE(play->PlayStarted);
    while (play->RunStep == PlayScript::Step::IntroSettle) Frame();
    EXPECT_TRUE(play->PlayStarted);
    EXPECT_FALSE(play->IntroTapWait.Running());
    float started = Time::time();
    // The sum is the start wait, the hold, the glide, the settling and one frame, about 3.83 s.
    // Each wait ends on a frame boundary, so the tolerance leaves six frames for rounding up.
    EXPECT_NEAR(started, 0.015f + 1.0f + 2.5f + 0.3f + kDt, 0.1f);
}

TEST_F(PlayTest, DescriptionOnlyWhileTheThemeHasNoWin) {
    struct Case {
        int winsInTheme;
        bool shown;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        // Each case rebuilds the engine and the shared state, so the second does not inherit the
        // first one's scene.
        SetUp();
        Settings::SetInt("RecordFinalAllCount_0", c.winsInTheme);
        LoadFake();
        Frames(2);
        EXPECT_EQ(Shown("Canvas/UiPanel/DesGroupEn/dcp_en"), c.shown) << c.winsInTheme;
        // By now the description must be gone in both cases, whether its time ran out or it was
        // not shown at all.
        Seconds(5.2f);
        EXPECT_FALSE(Shown("Canvas/UiPanel/DesGroupEn/dcp_en"));
    }
}

TEST_F(PlayTest, ChineseTextsWhenTheLanguageIsChinese) {
    // This has to follow SetUp, which resets the game state, and come before the scene is loaded.
    Game().chinese = true;
    LoadFake();
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/UiPanel/DesGroupEn"));
    EXPECT_TRUE(Shown("Canvas/UiPanel/DesGroupZh/dcp_zh"));
}

TEST_F(PlayTest, TapPicksButADragNeverDoes) {
    LoadFake();
    RunIntro();
    GameObject* tile = TileAt("MJ:0:1:1:5:0:5", 0.5f, 0.4f, 20, 3.0f);
    Vec2 at = ScreenOf(tile);

    // Press, a quick move inside the first 0.1 s, then still: still a tap.
    Input::PointerDown(at.x, at.y);
    Frame();
    // The jump of 30 pixels happens about 0.02 s after the press and is taken back a frame later,
    // so distance alone must not turn the press into a drag.
    Input::PointerMove(at.x + 30, at.y);
    Frame();
    Input::PointerMove(at.x, at.y);
    Frame();
    // Holding still for longer than the first 0.1 s must not make it a drag either.
    Seconds(0.3f);
    Input::PointerUp(at.x, at.y);
    Frame();
    EXPECT_TRUE(Picked(tile->name));
    // The first half's message has to go, or the check after the drag would find the tap's pick.
    board->got.clear();

    // A drag turns the camera and never picks, even when released over the tile.
    at = ScreenOf(tile);
    Input::PointerDown(at.x, at.y);
    // This wait passes the 0.1 s in which moves are ignored, so the steps of 20 pixels that follow
    // count as dragging.
    Seconds(0.2f);
    for (int i = 0; i < 5; ++i) {
        Input::PointerMove(at.x + 20.0f * float(i + 1), at.y);
        Frame();
    }
    EXPECT_TRUE(play->DragStarted);
    EXPECT_FLOAT_EQ(Game().camera.turnInput, 2.0f);
    // The pointer returns to the tile before the release, so a missing pick comes from the drag
    // and not from missing the tile.
    Input::PointerMove(at.x, at.y);
    Frame();
    Input::PointerUp(at.x, at.y);
    Frame();
    EXPECT_FALSE(Picked(tile->name));
    EXPECT_TRUE(Log::Contains("GetMouseButtonUp  MoveStartFlag=true"));
    // The turn input is checked one frame after the release has been handled.
    Frame();
    EXPECT_FLOAT_EQ(Game().camera.turnInput, 0);
}

TEST_F(PlayTest, TapsOnTheStripNeverPick) {
    LoadFake();
    RunIntro();
    // A wall of a tile fills the view, so every tap hits it.
    GameObject* wall = TileAt("MJ:0:1:1:5:0:5", 0.5f, 0.5f, 300, 400);
    // Screen y grows upwards, so the strip covers the limit and what lies above it, and tiles are
    // picked below it.
    float limit = play->HudEdge.y;
    ASSERT_LT(limit, float(Device::screenHeight()));
    // The limit itself belongs to the strip: a tap at exactly that height is refused, while one
    // pixel lower picks the same tile.
    Tap({60, limit});
    EXPECT_FALSE(Picked(wall->name));
    Seconds(0.1f);
    Tap({60, limit - 1});
    EXPECT_TRUE(Picked(wall->name));
}

TEST_F(PlayTest, ShapeLockRefusesOtherShapesWithAMessage) {
    LoadFake();
    RunIntro();
    // The tile below carries shape 1 in its name while the touched shape is 0, so the lock has a
    // reason to refuse it.
    Game().board.touchedShape = 0;
    GameObject* other = TileAt("MJ:1:9:17:5:0:5", 0.5f, 0.4f, 20, 2.0f);

    Press("ButtonLock0");
    // The two lock buttons take turns: ButtonLock0 is on show while the lock is open and
    // ButtonLock1 while it is closed.
    EXPECT_TRUE(Game().play.shapeLocked);
    EXPECT_TRUE(Shown("ButtonLock1"));
    EXPECT_FALSE(Shown("ButtonLock0"));
    Seconds(0.8f);
    Tap(ScreenOf(other));
    EXPECT_FALSE(Picked(other->name));
    EXPECT_TRUE(Log::Contains("ShowMessageStart 3"));
    EXPECT_TRUE(Shown("Canvas/UiPanel/DesGroupEn/des_en_d3"));
    // A refused tap must not move the camera in either.
    EXPECT_LE(play->DistanceGlideTime, 0);

    Press("ButtonLock1");
    EXPECT_FALSE(Game().play.shapeLocked);
    Seconds(0.8f);
    // The position is worked out again for the release, because the camera may move in the frame
    // between.
    Input::PointerDown(ScreenOf(other).x, ScreenOf(other).y);
    Frame();
    Input::PointerUp(ScreenOf(other).x, ScreenOf(other).y);
    Frame();
    EXPECT_TRUE(Picked(other->name));
    // Unlike a tap on the current shape, this one starts a glide to the near distance although the
    // camera is not far away.
    EXPECT_FLOAT_EQ(play->DistanceGlideSpeed, 80);
    EXPECT_FLOAT_EQ(play->DistanceGoal, play->NearDistance);
    EXPECT_GT(play->DistanceGlideTime, 0.2f);

    // The board asks for the lock to go off once the current shape is done.
    Press("ButtonLock0");
    EXPECT_TRUE(Game().play.shapeLocked);
    // The request works once: the controller opens the lock and sets the request back to 0 within
    // one frame, so it cannot undo a later press.
    Game().play.lockRequest = 1;
    Frame();
    EXPECT_FALSE(Game().play.shapeLocked);
    EXPECT_EQ(Game().play.lockRequest, 0);
}

TEST_F(PlayTest, CurrentShapeTapGlidesInOnlyFromFarAway) {
    struct Case {
        float distance;
        bool glides;
    };
    // The two distances lie on either side of the threshold beyond which a tap on the current
    // shape brings the camera closer.
    for (Case c : {Case{120, true}, Case{100, false}}) {
        SetUp();
        LoadFake();
        RunIntro();
        Game().camera.closestDistance = c.distance;
        // These frames let the camera take up the new distance before TileAt places the tile
        // relative to it.
        Frames(3);
        GameObject* tile = TileAt("MJ:0:1:1:5:0:5", 0.5f, 0.4f, 20, 2.0f);
        Tap(ScreenOf(tile));
        EXPECT_TRUE(Picked(tile->name)) << c.distance;
        EXPECT_EQ(play->DistanceGlideTime > 0, c.glides) << c.distance;
    }
}

TEST_F(PlayTest, HintCountRules) {
    struct Case {
        int hints, tilesInShape;
        bool sent;
        int after;
    };
    // With 0 hints nothing is sent; -1 means unlimited, so it is sent and stays -1; a shape
    // without tiles costs no hint; otherwise 5 becomes 4.
    for (Case c : {Case{0, 4, false, 0}, Case{-1, 4, true, -1}, Case{5, 0, false, 5}, Case{5, 4, true, 4}}) {
        SetUp();
        LoadFake();
        RunIntro();
        // The counts are set after the introduction, because starting a level fills them afresh.
        Game().play.hintsLeft = c.hints;
        Game().board.tilesLeft = 10;
        Game().board.tilesLeftInShape = c.tilesInShape;
        Press("Canvas/UiPanel/ButtonHint0");
        Frames(2);
        // Comparing the count with 1 means that a doubled request fails the cases in which one is
        // expected.
        EXPECT_EQ(board->Count("SetHint") == 1, c.sent) << c.hints << " " << c.tilesInShape;
        EXPECT_EQ(Game().play.hintsLeft, c.after) << c.hints << " " << c.tilesInShape;
        EXPECT_EQ(play->HudHints->text, std::to_string(c.after));
    }
}

TEST_F(PlayTest, TwoHintPressesWithinTheCoolDownSendOneRequestAndBothBlockPicking) {
    LoadFake();
    RunIntro();
    Game().play.hintsLeft = 5;
    Game().board.tilesLeftInShape = 4;
    GameObject* tile = TileAt("MJ:0:1:1:5:0:5", 0.5f, 0.4f, 20, 2.0f);
    Press("Canvas/UiPanel/ButtonHint0");
    Seconds(1.0f);
    // This press comes too early to send or cost anything, yet it still has to renew the wait that
    // blocks picking.
    Press("Canvas/UiPanel/ButtonHint0");
    // A tap takes two frames, about 0.033 s, so more than 0.05 s must be left for the release to
    // fall inside the wait.
    EXPECT_GT(play->TapWait.left, 0.05f);
    Tap(ScreenOf(tile));
    EXPECT_FALSE(Picked(tile->name));
    // One more second gives a wrongly queued second request time to show up before counting.
    Seconds(1.0f);
    EXPECT_EQ(board->Count("SetHint"), 1);
    EXPECT_EQ(Game().play.hintsLeft, 4);
}

TEST_F(PlayTest, DeadEndMessageReplacesTheDescriptionForThreeSeconds) {
    LoadFake();
    Frames(3);
    ASSERT_TRUE(Shown("Canvas/UiPanel/DesGroupEn/dcp_en"));
    Game().play.noPairPossible = true;
    Frame();
    // The flag is taken back in the frame that shows the message, so one dead end is announced
    // once.
    EXPECT_FALSE(Game().play.noPairPossible);
    EXPECT_FALSE(Shown("Canvas/UiPanel/DesGroupEn/dcp_en"));
    EXPECT_TRUE(Shown("Canvas/UiPanel/DesGroupEn/des_en_d1"));
    // With the frame above this is about 2.92 s, just before the message's end; the next 0.2 s
    // carry it past three seconds.
    Seconds(2.9f);
    EXPECT_TRUE(Shown("Canvas/UiPanel/DesGroupEn/des_en_d1"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Canvas/UiPanel/DesGroupEn/des_en_d1"));
}

TEST_F(PlayTest, TallScreensMoveTheStripBelowTheNotch) {
    struct Case {
        int w, h;
        float shift;
    };
    // The tall screen has a height of about 2.17 times its width and moves the strip to 2436 - 134
    // = 2302; at about 1.78 it stays at the top.
    for (Case c : {Case{1125, 2436, 134}, Case{1080, 1920, 0}}) {
        SetUp();
        Device::SetScreenSize(c.w, c.h);
        LoadFake();
        Vec3 top = ScreenPositionOf(GameObject::Find("Canvas/UiPanel"));
        EXPECT_NEAR(top.y, float(c.h) - c.shift, 0.01f) << c.w << "x" << c.h;
        // The pick limit has to move down with the strip, or taps near its lower edge would be
        // judged by the old position.
        EXPECT_NEAR(play->HudEdge.y, ScreenPositionOf(GameObject::Find("PanelLimit")).y, 0.01f);
    }
}

TEST_F(PlayTest, HudTextsFollowTheGame) {
    // The key holds theme and level counted from 0, while the label counts from 1: theme 1, level
    // 14 reads "L2-15". The 83.4 s become "01:23", followed by the number of wins in brackets.
    Settings::SetFloat("RecordTime1_14", 83.4f);
    Settings::SetInt("RecordCount1_14", 3);
    Game().choice.theme = 1;
    Game().choice.level = 14;
    LoadFake();
    RunIntro();
    EXPECT_EQ(play->HudLevelLabel->text, "L2-15");
    EXPECT_EQ(play->HudBest->text, "01:23(3)");
    Game().board.tilesLeft = 12;
    // A finished shape still shows its 0 while other tiles remain; the text goes blank once no
    // tile is left.
    Game().board.tilesLeftInShape = 0;
    Frame();
    EXPECT_EQ(play->HudTiles->text, "0 / 12");
    Game().board.tilesLeft = 0;
    Frame();
    EXPECT_EQ(play->HudTiles->text, "");
    Game().play.hintsLeft = -1;
    Frame();
    EXPECT_EQ(play->HudHints->text, "-1");
    // Minutes do not roll over into hours: 3725 s are 62 minutes and 5 seconds.
    EXPECT_EQ(FormatMinSec(3725), "62:05");
    // Times no clock reaches (a damaged slot, a long sum) still give text, never an overflowing conversion.
    EXPECT_EQ(FormatMinSec(-3), "00:00");
    EXPECT_EQ(FormatMinSec(std::nanf("")), "00:00");
    // Huge finite times give one and the same text, so they are capped before the conversion to a
    // whole number, while infinity is handled like NaN.
    EXPECT_EQ(FormatMinSec(1.3e36f), FormatMinSec(5.9e8f));
    EXPECT_EQ(FormatMinSec(std::numeric_limits<float>::infinity()), "00:00");
}

TEST_F(PlayTest, BestTimeTextOnlyForRealRecords) {
    // Neither time is long enough to count as a record, so the text stays empty although two wins
    // are stored.
    for (float best : {0.0f, 4.9f}) {
        SetUp();
        Settings::SetFloat("RecordTime0_0", best);
        Settings::SetInt("RecordCount0_0", 2);
        LoadFake();
        RunIntro();
        EXPECT_EQ(play->HudBest->text, "") << best;
    }
}

TEST_F(PlayTest, WinWritesRecordsShowsTheTimeAndCelebrates) {
    Game().choice.challengeMaxLevel = 100;
    LoadFake();
    RunIntro();
    Game().board.tilesLeft = 2;
    Game().board.tilesLeftInShape = 2;
    // The level has to run for a while, since a time of a few seconds would not count as a real
    // record.
    Seconds(6.0f);
    Game().board.tilesLeft = 0;
    Game().board.won = true;
    Frame();
    EXPECT_EQ(Game().play.gameOverType, 1);
    // The time is kept from the frame in which the win is noticed; the stored record, the dialog
    // and the stopped clock are all compared with it.
    float recorded = Game().play.runTime;
    Frame();
    EXPECT_FLOAT_EQ(Settings::GetFloat("RecordTime0_0"), recorded);
    EXPECT_EQ(Settings::GetInt("RecordCount0_0"), 1);
    EXPECT_EQ(Settings::GetInt("RecordFinalAllCount_0"), 1);
    EXPECT_TRUE(Log::Contains("Write b 0 " + FloatText(recorded) + " 100"));
    EXPECT_TRUE(Game().ads.reloadBanner);
    EXPECT_FALSE(Shown("FinalPanal"));
    // The dialog follows the win after a short delay, and the type moves from 1 to 2 when it
    // opens.
    Seconds(0.5f);
    EXPECT_EQ(Game().play.gameOverType, 2);
    EXPECT_TRUE(Shown("FinalPanal"));
    EXPECT_EQ(play->FinalTimeLabel->text, FormatMinSec(recorded));
    EXPECT_EQ(play->FinalTimeLabel->text.size(), 5u);
    EXPECT_FLOAT_EQ(Game().play.runTime, recorded);  // the clock stands still
    ASSERT_NE(play->FinalEffect.get(), nullptr);     // where it flies: ViewTest

    // Lock, hint and zoom are ignored from the win on.
    bool lock = Game().play.shapeLocked;
    float far = Game().camera.closestDistance;
    // The wait between button presses is cleared and the handlers are called directly, so the
    // finished game is what has to stop them, not the cool-down or a covered button.
    play->ButtonWait.Off();
    play->OnButtonLock(0);
    play->OnButtonHint();
    play->OnButtonZoom();
    Frames(2);
    EXPECT_EQ(Game().play.shapeLocked, lock);
    EXPECT_EQ(board->Count("SetHint"), 0);
    EXPECT_LE(play->DistanceGlideTime, 0);
    EXPECT_FLOAT_EQ(Game().camera.closestDistance, far);
}

TEST_F(PlayTest, WinDuringTheIntroductionWaitsForTheStart) {
    LoadFake();
    // At about one second the introduction still has almost three to go, so the win must stay
    // pending through the next second too.
    Seconds(1.0f);
    Game().board.won = true;
    Seconds(1.0f);
    EXPECT_EQ(Game().play.gameOverType, 0);
    RunIntro();
    // RunIntro goes on for two seconds after the start, so the type may already have moved from 1
    // to 2.
    EXPECT_GE(Game().play.gameOverType, 1);
}

TEST_F(PlayTest, PlayAgainRestartsTheLevelWithFreshCounts) {
    Game().choice.level = 3;
    LoadFake();
    RunIntro();
    // Both counts are spent first, so the 5 and 3 found later must come from the restart.
    Game().play.hintsLeft = 1;
    Game().play.reshufflesLeft = 0;
    Game().board.won = true;
    Seconds(1.0f);
    ASSERT_TRUE(Shown("FinalPanal"));
    Press("FinalPanal/ButtonAgain");
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame0");
    EXPECT_TRUE(Log::Contains("Play Again 0"));
    // The game state outlives the scene change, so the win is cleared before more frames run and
    // could end the new level at once.
    Game().board.won = false;
    // The play pointer still refers to the scene that was left, so it must be bound again before
    // it is read.
    BindScene();
    Frames(3);
    EXPECT_EQ(Game().play.hintsLeft, 5);
    EXPECT_EQ(Game().play.reshufflesLeft, 3);
    EXPECT_EQ(play->LevelNumber, 3);
    EXPECT_FLOAT_EQ(play->RecordLastTime, 0);
}

TEST_F(PlayTest, ExitSavesBeforeTheSceneIsLeftWhicheverScriptTicksFirst) {
    for (const char* scene : {"PlayFakeBoard", "PlayFakeBoardFirst"}) {
        SetUp();
        Game().choice.continueSlot = true;
        LoadFake(scene);
        RunIntro();
        Press("Canvas/UiPanel/ButtonExit0");
        // Three frames cover both orders: a board that ticks before the controller sees the save
        // request one frame later.
        Frames(3);
        // The fake board asks for the menu when it saves, so arriving here shows that the exit's
        // own destination wins.
        EXPECT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge") << scene;
        // FakeBoard writes this value while saving, so finding it proves that the save ran before
        // its scene was gone.
        EXPECT_EQ(Settings::GetInt("RecordDateYY4"), 2024) << scene;
        EXPECT_FALSE(Game().choice.continueSlot);
        EXPECT_TRUE(Game().ads.reloadBanner);
    }
}

TEST_F(PlayTest, ContinueRestoresTimeHintsAndMarkerBeforeAskingTheBoard) {
    Settings::SetInt("RecordLastCheck", 92);
    Settings::SetInt("RecordDateYY2", 2025);
    Settings::SetInt("RecordSelLevel2", 9);
    Settings::SetInt("RecordSelThemes2", 0);
    Settings::SetFloat("RecordLastTime2", 100.0f);
    Settings::SetInt("RecordHintCount2", 2);
    Settings::SetInt("RecordReshuffleCount2", 1);
    Settings::SetString("RecordProgressVal2", "01A");
    // The slot number is the last digit of the keys filled above, so the two must agree.
    Game().choice.slot = 2;
    Game().choice.continueSlot = true;
    LoadFake();
    Seconds(0.5f);
    ASSERT_EQ(board->Count("StartContinue"), 1);
    EXPECT_EQ(board->Count("Start0"), 0);
    EXPECT_EQ(ArgInt(board->Last("StartContinue")->arg), 9);
    // The saved string is taken over character by character from index 0: "01A" puts '1' at 1 and
    // 'A' at 2.
    EXPECT_EQ(Game().board.existence[1], '1');
    EXPECT_EQ(Game().board.existence[2], 'A');
    EXPECT_EQ(Game().play.hintsLeft, 2);
    // The wish to continue is used up by the restore.
    EXPECT_FALSE(Game().choice.continueSlot);
    RunIntro();
    // The saved 100 s are added to the time since the start; the tolerance is a little more than
    // one frame of 0.017 s.
    EXPECT_NEAR(Game().play.runTime, 100.0f + (Time::time() - play->StartRunTime), 0.02f);
    EXPECT_GT(Game().play.runTime, 101.9f);
}

// An empty slot is dealt afresh: restoring it would build the board from a marker nothing was read into.
TEST_F(PlayTest, ContinueWithNothingSavedDealsANewGameWithFreshCounts) {
    // Nothing is stored for this slot, so the wish to continue must fall back to a normal start.
    Game().choice.slot = 1;
    Game().choice.continueSlot = true;
    LoadFake();
    Seconds(0.5f);
    EXPECT_EQ(board->Count("StartContinue"), 0);
    EXPECT_EQ(board->Count("Start0"), 1);
    EXPECT_EQ(Game().play.hintsLeft, 5);
    EXPECT_EQ(Game().play.reshufflesLeft, 3);
}

}  // namespace
}  // namespace tessera::testing
