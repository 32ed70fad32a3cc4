// Pair search, hint and reshuffle, and the timed work of the board cycle.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"

namespace tessera::test {
namespace {

// The 4 x 3 block of the "play" fixture (see RulesTest.cpp): free tiles 1, 4, 9, 12; tile 2 lies beside tile 1.
class PairsTest : public BoardTest {
protected:
    // Builds the block and runs the start steps through to Playing, where touches and hints count.
    // A failed ASSERT in here ends only this helper, not the test that called it.
    void Block(const std::string& faces) {
        UseFixture("play");
        BuildWithFaces(0, faces);
        Run(0.5f);
        ASSERT_EQ(board->StartStep(), MakeCube::Step::Playing);
    }
    // Reads each face through the tile's name and cell, as a touch would, and so overwrites the
    // board's last-read fields. Removed tiles are skipped, so entry i belongs to tile i + 1 only
    // while all twelve are there.
    std::vector<int> ShapeFaces() {
        std::vector<int> f;
        for (int i = 1; i <= 12; ++i)
            if (board->TileObject(i)) {
                board->GetTouchedIndexXY0(NameOf(i));
                f.push_back(
                    board->Grid().Face(board->LastReadCell().x, board->LastReadCell().y, board->LastReadCell().z));
            }
        return f;
    }
};

TEST_F(PairsTest, CountsAndHintPair) {
    struct Row {
        const char* faces;
        int pairs;
        int hint1x, hint2x;  // x of the first and second hint cell (all on row z = 11 here), -1 for none
    };
    const Row rows[] = {
        {"A12A3456B78C", 1, 12, 9},   // two free tiles of one face
        {"A12A3456A78C", 1, 12, 9},   // three
        {"A12A3456A78A", 2, 12, 9},   // four
        {"AA123456789B", 1, 10, 9},   // none free, but tile 2 beside tile 1 can go with it
        {"123456789ABC", 0, -1, -1},  // nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.faces);
        SetUp();
        Block(r.faces);
        // Counting also stores the hint cells and pairsAvailable, so it has to run before the
        // checks below. Pairs are counted per face: three free tiles still make one pair, four
        // make two.
        EXPECT_EQ(board->CountPairs(), r.pairs);
        EXPECT_EQ(board->HintPartner().x, r.hint1x);
        if (r.pairs > 0) {
            EXPECT_EQ(board->HintFirst().x, r.hint2x);
            EXPECT_EQ(board->HintPartner().z, 11);
            EXPECT_EQ(board->HintFirst().z, 11);
            EXPECT_EQ(Game().play.pairsAvailable, r.pairs);
        }
        TearDown();
    }
}

TEST_F(PairsTest, HintShowsThePairAndGoesOnTheNextTouch) {
    Block("A12A3456B78C");
    // Picks a tile first, to show that asking for a hint drops the pick and gives tile 9 its
    // normal look back.
    Touch(NameOf(9));
    board->gameObject()->SendMessage("SetHint", 0);
    EXPECT_EQ(board->PicksHeld(), 0);
    EXPECT_EQ(board->HintShowLeft(), 10.0f);
    // Face letters count on from "0" by character code: "A" is 65 - 48 = 17, shown as c1, so "B"
    // is c2 and "C" is c3.
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Hint/Mahjong/mjpng_c1");
    EXPECT_EQ(FacePathAt(4, 0), "Cells/Materials/Hint/Mahjong/mjpng_c1");
    EXPECT_EQ(FacePathAt(9, 0), "Cells/Materials/Normal/Mahjong/mjpng_c2");
    // The touch does two things: it takes the hint off tiles 1 and 4, and it still picks tile 12,
    // which gets the Mask look.
    Touch(NameOf(12));
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Normal/Mahjong/mjpng_c1");
    EXPECT_EQ(FacePathAt(4, 0), "Cells/Materials/Normal/Mahjong/mjpng_c1");
    EXPECT_EQ(FacePathAt(12, 0), "Cells/Materials/Mask/Mahjong/mjpng_c3");
    EXPECT_EQ(board->HintShowLeft(), -0.3f);
    EXPECT_EQ(board->HintGlowCell(0).x, -1);

    board->gameObject()->SendMessage("SetHint", 0);
    // Left untouched, the hint lasts its 10 s: still there at 9.9 s, gone at 10.1 s.
    Run(9.9f);
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Hint/Mahjong/mjpng_c1");
    Run(0.2f);
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Normal/Mahjong/mjpng_c1");
}

TEST_F(PairsTest, HintRequestsThatDoNothing) {
    Block("123456789ABC");
    board->gameObject()->SendMessage("SetHint", 0);
    EXPECT_EQ(board->HintShowLeft(), 0.0f);
    SetUp();
    Block("A12A3456B78C");
    // A positive busy time turns the request away; -1 below lets it through again.
    BoardTestAccess::SetBusy(*board, 0.1f);
    board->SetHint(0);
    EXPECT_EQ(board->HintShowLeft(), 0.0f);
    BoardTestAccess::SetBusy(*board, -1);
    // Set by hand although the board does hold a pair, so the request gets past the busy check and
    // stops only at the pair count.
    Game().play.pairsAvailable = 0;
    Touch(NameOf(9));
    board->SetHint(0);  // drops the pick but shows nothing
    EXPECT_EQ(board->PicksHeld(), 0);
    EXPECT_EQ(board->HintShowLeft(), 0.0f);
}

TEST_F(PairsTest, ReshuffleMovesOnlyFacesAndKeepsTheMarkerInStep) {
    Block("AABBCCDDEEFF");
    std::vector<int> before = ShapeFaces();
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) names.push_back(NameOf(i));
    board->RandomStartup();
    std::vector<int> after = ShapeFaces();
    // Order matters for this check, so it comes before the sorting. The sorted lists then prove
    // that the same faces were only dealt out anew.
    EXPECT_NE(after, before);
    std::sort(before.begin(), before.end());
    std::vector<int> sortedAfter = after;
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, before);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        // The marker is the face as a character counted from "0", so 17 is stored as "A". Markers
        // are indexed from 1 like the tiles, the list from 0.
        EXPECT_EQ(Game().board.existence[i], char(48 + after[size_t(i - 1)]));
        EXPECT_EQ(NameOf(i), names[size_t(i - 1)]);
        EXPECT_EQ(FacePathAt(i, 0), board->FaceMaterialPath(after[size_t(i - 1)], 0));
    }
}

TEST_F(PairsTest, DeadEndReshufflesAboutASecondAfterStartAndGivesUp) {
    UseFixture("play");
    BuildWithFaces(0, "123456789ABC");  // no two faces alike: no reshuffle can help
    int frame = 0, at1003 = -1, atGiveUp = -1;
    while (frame < 300 && atGiveUp < 0) {
        // The step is read before the frame runs, so at1003 is the frame that carried out step
        // 1003 and not the one that led to it. The 300-frame limit, 5 s, ends the loop if the
        // board never gives up.
        int step = int(board->StartStep());
        Frames(1);
        ++frame;
        if (step == 1003) at1003 = frame;
        if (Game().play.noPairPossible) atGiveUp = frame;
    }
    ASSERT_GT(at1003, 0);
    ASSERT_GT(atGiveUp, 0);
    float seconds = float(atGiveUp - at1003) / 60.0f;
    // The bounds are 63 and 69 frames, which leaves room for rounding around 1.1 s.
    EXPECT_GT(seconds, 1.05f);
    EXPECT_LT(seconds, 1.15f);
    EXPECT_EQ(Game().play.pairsAvailable, 0);
}

TEST_F(PairsTest, OneTileLeftCannotBeCured) {
    UseFixture("play");
    // A "0" leaves its place without a tile, so only tile 1 exists. With no partner to swap faces
    // with, it must keep face 1 through the reshuffle.
    BuildWithFaces(0, "100000000000");
    Run(2.0f);
    EXPECT_TRUE(Game().play.noPairPossible);
    EXPECT_EQ(board->Grid().Face(9, 1, 11), 1);
}

TEST_F(PairsTest, ReshuffleRequestWaitsHalfASecond) {
    Block("AABBCCDDEEFF");
    BoardTestAccess::SetBusy(*board, -1);
    board->SetReshuffle(0);
    EXPECT_EQ(board->BusyLeft(), 1.2f);
    EXPECT_EQ(board->ReshuffleLeft(), 0.5f);
    std::vector<int> before = ShapeFaces();
    // Two timers start with the request. At 0.45 s the faces are untouched; at 0.55 s the 0.5 s
    // timer has run out and they have moved.
    Run(0.45f);
    EXPECT_EQ(ShapeFaces(), before);
    Run(0.1f);
    EXPECT_NE(ShapeFaces(), before);
}

class CycleTest : public BoardTest {};

TEST_F(CycleTest, StartSteps) {
    UseFixture("play");
    BuildWithFaces(0, "AABBCCDDEEFF");
    std::vector<int> steps;
    // Twelve frames are enough: seven entries of 1001 fill places 0 to 6, then 1002, 1003 and 1004
    // take 7 to 9.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        steps.push_back(int(board->StartStep()));
    }
    // 1000 at once, 0.1 s in 1001 (six frames of 1/60 s, seven with rounding), then one frame each.
    EXPECT_EQ(steps[0], 1001);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1001), 7);
    auto it = std::find(steps.begin(), steps.end(), 1002);
    ASSERT_NE(it, steps.end());
    EXPECT_EQ(*(it + 1), 1003);
    EXPECT_EQ(*(it + 2), 1004);
    EXPECT_EQ(Game().board.currentShape, 0);
    EXPECT_EQ(Game().board.tilesLeftInShape, 12);
}

TEST_F(CycleTest, RemovalShrinkByStyle) {
    struct Row {
        int style;
        float after01, after03;  // scale 0.1 s and 0.3 s into the removal
    };
    // Style 1 loses 7 of scale a second: 1 - 0.7 = 0.3 after 0.1 s, then it stays at 0. Styles 0
    // and 2 lose 0.07 a second: 0.993, then 0.979.
    const Row rows[] = {{1, 0.3f, 0.0f}, {0, 0.993f, 0.979f}, {2, 0.993f, 0.979f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style);
        SetUp();
        UseFixture("play");
        BuildWithFaces(0, "A12A3456B78C");
        board->SelStyle = r.style;
        Run(0.5f);
        Touch(NameOf(1));
        Touch(NameOf(4));
        // Fetched while the tile still exists; once the removal ends, TileObject(1) gives null.
        GameObject* tile = board->TileObject(1);
        Run(0.1f);
        EXPECT_NEAR(tile->transform().localScale().x, r.after01, 2e-3);
        Run(0.2f);
        EXPECT_NEAR(tile->transform().localScale().x, r.after03, 2e-3);
        // At 0.3 s the marker still names the face, even for style 1 whose tile has already shrunk
        // to nothing. Object, markers and removal slot are cleared together by 0.4 s.
        EXPECT_EQ(Game().board.existence[1], 'A');
        Run(0.1f);
        EXPECT_EQ(board->TileObject(1), nullptr);
        EXPECT_EQ(Game().board.existence[1], '0');
        EXPECT_EQ(Game().board.existence[4], '0');
        EXPECT_EQ(board->PendingRemoval(0), -1);
        TearDown();
    }
}

TEST_F(CycleTest, ShakeGoesOutAndBackFiveTimesAndEndsAtHome) {
    UseFixture("play");
    BuildWithFaces(0, "A12A3456B78C");
    // The flight moves the tile as well, so home may only be measured once it is over.
    Run(5.0f);  // the fly-in is over
    GameObject* tile = board->TileObject(6);
    Vec3 home = tile->transform().localPosition();
    // Tile 6 lies inside the block and is not free, so touching it shakes it instead of picking
    // it.
    Touch(NameOf(6));
    float maxAhead = 0, maxBehind = 0, maxX = 0;
    int frames = 0;
    while (board->Shaking(0) && frames < 120) {
        Frames(1);
        ++frames;
        Vec3 d = tile->transform().localPosition() - home;
        maxAhead = std::max(maxAhead, d.z);
        // Behind is negative, so the farthest point is a minimum. The swing is uneven, 0.02 ahead
        // and 0.04 behind, and runs along z alone.
        maxBehind = std::min(maxBehind, d.z);
        maxX = std::max(maxX, std::fabs(d.x));
    }
    EXPECT_FALSE(board->Shaking(0));
    EXPECT_NEAR(maxAhead, 0.02f, 1e-5);
    EXPECT_NEAR(maxBehind, -0.04f, 1e-5);
    EXPECT_EQ(maxX, 0.0f);
    // Compared exactly, so the tile has to be set back to its home; adding up the swings could
    // leave a small rest.
    EXPECT_EQ(tile->transform().localPosition(), home);
    EXPECT_EQ(board->ShakeSwings(0), 5);
    EXPECT_GT(frames, 25);
    EXPECT_LT(frames, 50);
}

TEST_F(CycleTest, ShapeToPlayFirst) {
    struct Row {
        const char* faces;  // three shapes of two tiles
        int current;
        int shapeTiles;
    };
    const Row rows[] = {
        {"AABBCC", 0, 2},  // the start shape has tiles
        {"00BBCC", 1, 2},  // the first shape is empty: the first with tiles
        {"0000CC", 0, 0},  // only the last record has tiles: the last record is not searched
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.faces);
        SetUp();
        UseFixture("play");
        BuildWithFaces(2, r.faces);
        // Long enough for step 1004, reached after about ten frames, by which time the shape to
        // play has been chosen.
        Run(0.3f);
        EXPECT_EQ(Game().board.currentShape, r.current);
        EXPECT_EQ(Game().board.tilesLeftInShape, r.shapeTiles);
        EXPECT_EQ(Game().boardErrors, "");
        TearDown();
    }
}

TEST_F(CycleTest, BusyStopsCountingBelowZeroAndTheFlyInTimerRaisesItsFlag) {
    UseFixture("play");
    BuildWithFaces(0, "AABBCCDDEEFF");
    Run(3.0f);
    EXPECT_LT(board->BusyLeft(), 0);
    // After 3 s a timer that kept counting would be far below this, so it must stop on the first
    // frame that takes it under zero.
    EXPECT_GT(board->BusyLeft(), -0.05f);
    EXPECT_FALSE(board->FlightTimeOver());
    // Brings the total to 9.1 s; the flag was still down at 3 s.
    Run(6.1f);
    EXPECT_TRUE(board->FlightTimeOver());
}

TEST_F(CycleTest, ExitRequestLeavesForTheMenu) {
    UseFixture("play");
    BuildWithFaces(0, "AABBCCDDEEFF");
    Run(0.5f);
    std::string asked;
    // Catches the name of the scene asked for, so the test can check it without a menu being
    // loaded.
    Engine::Get().onUnknownScene = [&](const std::string& name) { asked = name; };
    // Status 100 is the exit request. The next frame takes it up and sets it back to 0, so it is
    // acted on once.
    Game().board.runStatus = 100;
    Frames(1);
    EXPECT_EQ(Game().board.runStatus, 0);
    EXPECT_EQ(asked, "Menu");
}

}  // namespace
}  // namespace tessera::test
