// The free-tile rule, the beside-partner rule, and what touches do.

#include <gtest/gtest.h>

#include "board/Rules.h"
#include "platform/Engine.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTextGen.h"

namespace tessera::test {
namespace {

// A cell relative to the tile under test, so a row describes its surroundings in the same way
// wherever that tile stands.
struct Offset {
    int dx, dy, dz;
};

class FreeRuleTest : public BoardTest {};

// The rows pin down the answers of the check: 0 when each axis has an open side, -1 when both x
// sides are closed, -2 when both z sides are. One closed axis is enough to refuse a tile: with
// (50, 5, 51) and (50, 5, 49) occupied the answer is -2 although x = 49 and x = 51 are empty.
TEST_F(FreeRuleTest, Table) {
    struct Row {
        const char* what;
        int x, y, z;
        std::vector<Offset> occupied;
        int want;
    };
    const Row rows[] = {
        {"alone", 50, 5, 50, {}, 0},
        {"above and below, one side open on each axis", 50, 5, 50, {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, 0},
        {"both z sides, x open", 50, 5, 50, {{0, 0, 1}, {0, 0, -1}}, -2},
        {"both x sides, one z open", 50, 5, 50, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, -1},
        {"all four sides: z answers first", 50, 5, 50, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, -2},
        {"diagonals never block", 50, 5, 50, {{1, 0, 1}, {-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}}, 0},
        // Outside the grid counts as open.
        {"grid edge x = 0", 0, 5, 50, {{1, 0, 0}}, 0},
        {"grid edge z = 119", 50, 5, 119, {{0, 0, -1}}, 0},
        {"outside the grid", -3, 70, 500, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Faces set for one row would close sides in the next, so a row starts on a fresh board.
        SetUp();
        // Just the neighbours go into the grid, not the tile itself: the answer depends on what
        // surrounds the cell. Face 5 merely makes a cell occupied; an emptied cell reads -1.
        for (auto o : r.occupied) BoardTestAccess::Grid(*board).SetFace(r.x + o.dx, r.y + o.dy, r.z + o.dz, 5);
        EXPECT_EQ(board->CheckOneCanbeSelect(r.x, r.y, r.z, 0), r.want);
        // With 1 as the last argument the same surroundings give 0, even where the call above
        // refuses the tile.
        EXPECT_EQ(board->CheckOneCanbeSelect(r.x, r.y, r.z, 1), 0);
        TearDown();
    }
}

// A blocked tile may still be taken when the first pick is its direct neighbour in the same layer
// and one of its other three sides is open. The last three rows leave T almost uncovered and are
// still refused, which shows that the position of the first pick decides there and not the
// blocking.
TEST_F(FreeRuleTest, BesidePartnerArrangements) {
    struct Row {
        const char* what;
        Offset first;                 // first pick relative to the touched tile T = (50, 5, 50)
        std::vector<Offset> blocked;  // occupied cells around T
        bool want;
    };
    // The four side neighbours of T. The partner's own cell is among the occupied ones in the rows
    // with a direct neighbour, so it does not count as the open side.
    const std::vector<Offset> all = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const Row rows[] = {
        {"+x partner, all around closed", {1, 0, 0}, all, false},
        {"+x partner, far side open", {1, 0, 0}, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, true},
        {"+x partner, one z side open", {1, 0, 0}, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, true},
        {"-x partner, far side open", {-1, 0, 0}, {{-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, true},
        {"-x partner, closed", {-1, 0, 0}, all, false},
        {"+z partner, far side open", {0, 0, 1}, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, true},
        {"+z partner, one x side open", {0, 0, 1}, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, true},
        {"-z partner, closed", {0, 0, -1}, all, false},
        {"-z partner, far side open", {0, 0, -1}, {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}}, true},
        {"other layer", {1, 1, 0}, {{1, 0, 0}}, false},
        {"diagonal", {1, 0, 1}, {{1, 0, 0}}, false},
        {"gap of one cell", {2, 0, 0}, {{1, 0, 0}}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        const int x = 50, y = 5, z = 50;
        for (auto o : r.blocked) BoardTestAccess::Grid(*board).SetFace(x + o.dx, y + o.dy, z + o.dz, 5);
        // The first pick's cell goes in before the touched cell. The rule looks at the
        // surroundings of the touched one, so swapping the two would test another tile.
        EXPECT_EQ(Rules::BesidePartnerAccepts(Rules::OccupiedIn(board->Grid()), x + r.first.dx, y + r.first.dy,
                                              z + r.first.dz, x, y, z),
                  r.want);
        TearDown();
    }
    // At the edge of the grid the far side is outside and counts as open.
    BoardTestAccess::Grid(*board).SetFace(0, 5, 49, 5);
    // Together with the face at z = 49 this closes both z sides of the touched cell (0, 5, 50).
    // The partner is at x = 1, which leaves x = -1 as the far side.
    BoardTestAccess::Grid(*board).SetFace(0, 5, 51, 5);
    EXPECT_TRUE(Rules::BesidePartnerAccepts(Rules::OccupiedIn(board->Grid()), 1, 5, 50, 0, 5, 50));
}

// The 4 x 3 block of the "play" fixture, tile indices by row (z) and column (x):
//   z 11:  1  2  3  4      free: 1, 4, 9, 12; blocked along x: 2, 3, 10, 11; along z: 5-8
//   z 12:  5  6  7  8
//   z 13:  9 10 11 12      x = 9 ... 12, y = 1
class SelectionTest : public BoardTest {
protected:
    // Builds the first level of the fixture with one face character per tile, in index order, and
    // lets half a second pass so that the start steps are over and touches count. It has to return
    // void because ASSERT_EQ leaves by a plain return, which ends this helper but not the test
    // that called it.
    void Block(const std::string& faces) {
        UseFixture("play");
        BuildWithFaces(0, faces);
        Run(0.5f);
        ASSERT_EQ(board->StartStep(), MakeCube::Step::Playing);
        ASSERT_LE(board->BusyLeft(), 0);
    }
    // The prefix "Cells/Materials/" is 16 characters long, so the four after it tell which set of
    // looks the face is taken from.
    std::string Look(int idx) { return FacePathAt(idx, 0).substr(16, 4); }  // "Norm", "Mask", "Hint", ...
};

TEST_F(SelectionTest, PicksReplacementsAndRefusals) {
    // Tiles 1 and 4 share face A and are both free. Tiles 9 and 12 are free too, but B and C occur
    // once, so touching them can replace a pick but not match one.
    Block("A12A3456B78C");
    EXPECT_EQ(Look(1), "Norm");
    Touch(NameOf(1));
    EXPECT_EQ(board->PicksHeld(), 1);
    EXPECT_EQ(board->FirstPick(), NameOf(1));
    EXPECT_EQ(Look(1), "Mask");
    EXPECT_EQ(board->MaskedCell(0).x, 9);

    Touch(NameOf(1));  // the same tile again
    EXPECT_EQ(board->PicksHeld(), 1);
    EXPECT_EQ(Look(1), "Mask");

    Touch(NameOf(9));  // free, another face: it becomes the only pick
    EXPECT_EQ(board->PicksHeld(), 1);
    EXPECT_EQ(board->FirstPick(), NameOf(9));
    EXPECT_EQ(Look(1), "Norm");
    EXPECT_EQ(Look(9), "Mask");

    Touch(NameOf(1));
    Touch(NameOf(3));  // blocked along x, two cells from the first pick: refused and shaken along x
    EXPECT_EQ(board->FirstPick(), NameOf(1));
    EXPECT_EQ(Look(1), "Mask");
    EXPECT_TRUE(board->Shaking(0));
    EXPECT_EQ(board->ShakingTile(0), 3);
    EXPECT_EQ(board->ShakeShift(0), (Vec3{0.02f, 0, 0}));
    // Tile 6 at (10, 1, 12) is closed on both axes. The check answers for z first, so the shake
    // goes along z, in the second slot while tile 3 still uses the first.
    Touch(NameOf(6));  // blocked along z
    EXPECT_EQ(board->ShakingTile(1), 6);
    EXPECT_EQ(board->ShakeShift(1), (Vec3{0, 0, 0.02f}));
    Touch(NameOf(6));  // already shaking: no second slot
    EXPECT_FALSE(board->Shaking(2));
}

TEST_F(SelectionTest, MatchRemovesThePair) {
    Block("A12A3456B78C");
    // The names are read before the touches because a match renames both tiles, after which the
    // old names lead nowhere.
    std::string n1 = NameOf(1), n4 = NameOf(4);
    Touch(n1);
    Touch(n4);
    EXPECT_EQ(board->PicksHeld(), 0);
    EXPECT_EQ(board->SecondPick(), n4);
    EXPECT_EQ(Game().board.tilesLeft, 10);
    EXPECT_EQ(Game().board.tilesLeftInShape, 10);
    EXPECT_EQ(NameOf(1), "Deaded1");
    EXPECT_EQ(NameOf(4), "Deaded4");
    // The cells are emptied at the moment of the match, while the two objects still exist under
    // their new names. This is what lets tile 2 count as free below without waiting for the
    // removal to end.
    EXPECT_EQ(board->Grid().Index(9, 1, 11), -1);
    EXPECT_EQ(board->Grid().Face(12, 1, 11), -1);
    EXPECT_EQ(board->MaskedCell(0).x, -1);
    EXPECT_NEAR(board->FreeMarkLeft(), 0.01f, 1e-6);
    ASSERT_TRUE(board->FirstPickGlow() && board->SecondPickGlow());
    EXPECT_EQ(board->FirstPickGlow()->name, "MyRing2(Clone)");
    // The shape still has ten tiles. The request is raised when a match empties a shape and other
    // shapes remain, as EndOfAShapeAndEndOfTheBoard shows.
    EXPECT_EQ(Game().play.lockRequest, 0);
    // Tile 2 is now open on its x side and so free.
    EXPECT_EQ(board->CheckOneCanbeSelect(10, 1, 11, 0), 0);
    // A touch on a tile in its removal is not a tile touch.
    Touch("Deaded1");
    EXPECT_EQ(board->PicksHeld(), 0);
}

TEST_F(SelectionTest, TouchesWhileBusyDoNothing) {
    Block("A12A3456B78C");
    BoardTestAccess::SetBusy(*board, 0.5f);
    // Without the busy time this touch would pick a free tile and the next would shake a blocked
    // one, so both outcomes of a touch are covered.
    Touch(NameOf(1));
    Touch(NameOf(6));
    EXPECT_EQ(board->PicksHeld(), 0);
    EXPECT_FALSE(board->Shaking(0));
}

TEST_F(SelectionTest, RowOfThreeTakesTheMiddleBesideItsPartner) {
    UseFixture("play");
    BuildWithFaces(1, "BAA");  // tiles 1, 2, 3 at x = 10, 11, 12
    Run(0.5f);
    // The order matters. Tile 3 is free at the end of the row and becomes the first pick; tile 2
    // is closed along x by its two neighbours and is accepted because it lies beside that pick
    // with its z sides open.
    Touch(NameOf(3));
    Touch(NameOf(2));
    EXPECT_EQ(NameOf(2), "Deaded2");
    EXPECT_EQ(NameOf(3), "Deaded3");
    EXPECT_FALSE(board->Shaking(0));
}

TEST_F(SelectionTest, EndOfAShapeAndEndOfTheBoard) {
    UseFixture("play");
    BuildWithFaces(2, "AABBCC");  // three shapes of two tiles
    Run(0.5f);
    ASSERT_EQ(Game().board.currentShape, 0);
    ASSERT_EQ(Game().board.tilesLeftInShape, 2);
    Touch(NameOf(1));
    Touch(NameOf(2));
    EXPECT_EQ(Game().board.tilesLeftInShape, 0);
    EXPECT_EQ(Game().board.tilesLeft, 4);
    EXPECT_EQ(Game().play.lockRequest, 1);

    SetUp();
    UseFixture("play");
    // A 0 in the face string leaves that place without a tile. The second and third shapes are
    // therefore empty, and the one pair ends the whole board.
    BuildWithFaces(2, "AA0000");
    Run(0.5f);
    // Any value other than 0 serves here: it proves that the final match resets the count.
    Game().play.pairsAvailable = 3;
    Touch(NameOf(1));
    Touch(NameOf(2));
    EXPECT_EQ(Game().board.tilesLeft, 0);
    EXPECT_EQ(Game().play.pairsAvailable, 0);
    EXPECT_EQ(board->BusyLeft(), 2.0f);
    EXPECT_EQ(board->FinalDelayLeft(), 0.5f);
    // The win is reported when the final delay of 0.5 s has run out: not yet after 0.45 s, but
    // after 0.55 s in total.
    Run(0.45f);
    EXPECT_FALSE(Game().board.won);
    Run(0.1f);
    EXPECT_TRUE(Game().board.won);
}

TEST_F(SelectionTest, TouchOnAnotherShapeSwitchesShape) {
    UseFixture("play");
    BuildWithFaces(2, "AABBCC");
    Run(0.5f);
    Touch(NameOf(1));
    // A hint is made to be on show, so that the switch has both a pick and a hint to drop.
    BoardTestAccess::SetHintShowTime(*board, 5);
    Touch(NameOf(3));
    EXPECT_EQ(Game().board.currentShape, 1);
    EXPECT_EQ(board->PicksHeld(), 0);
    EXPECT_EQ(board->HintShowLeft(), -0.1f);
    EXPECT_EQ(Game().board.tilesLeftInShape, 2);
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Normal/Mahjong/mjpng_xx");
    EXPECT_EQ(FacePathAt(3, 0), "Cells/Materials/Normal/Mahjong/mjpng_c2");
    Vec3 root = board->ShapeRootOf(1)->transform().position();
    Vec3 target = GameObject::Find("MastTargetObj")->transform().position();
    EXPECT_NEAR(target.x, root.x, 1e-4);
    // The target is moved below the root of the new shape by 0.8 * 12 * 0.5 = 4.8 units.
    EXPECT_NEAR(target.y, root.y - 0.8f * 12 * 0.5f, 1e-4);
    EXPECT_NEAR(target.z, root.z, 1e-4);
    EXPECT_NEAR(board->FreeMarkLeft(), 0.1f, 1e-6);
}

TEST_F(SelectionTest, BadTileNamesAreReported) {
    Block("A12A3456B78C");
    // The faces are made up without partners, which the restore reports; that is not what this test is about.
    Game().boardErrors.clear();
    // The fields after MJ are shape, tile index, face, x, y and z. This name has a shape out of
    // range, the next one an x outside the grid; both are reported and leave the shape and the
    // picks as they were.
    Touch("MJ:75:1:1:9:1:11");
    Touch("MJ:0:1:1:400:1:11");
    EXPECT_EQ(Game().boardErrors, "\nTouched shape out of range 75\nTouched cell outside grid MJ:0:1:1:400:1:11");
    EXPECT_EQ(Game().board.currentShape, 0);
    EXPECT_EQ(board->PicksHeld(), 0);
}

TEST_F(SelectionTest, ElevenRemovalsAtOnce) {
    const int sizes[1] = {24};
    std::string level, shapes;
    BlockLevel(sizes, 1, level, shapes);
    WriteLevel(0, level, shapes);
    board->StartNewGame(0);
    // Starting the removals directly puts eleven of them into one frame. Ten can run at a time:
    // the eleventh tile is not renamed, and its object is gone after the next frame while the
    // tenth is still in its removal.
    for (int i = 1; i <= 11; ++i) board->StartupRemovedCube(i);
    EXPECT_EQ(NameOf(10), "Deaded10");
    EXPECT_NE(NameOf(11).substr(0, 6), "Deaded");
    Frames(1);
    EXPECT_EQ(board->TileObject(11), nullptr);
    EXPECT_NE(board->TileObject(10), nullptr);
}

}  // namespace
}  // namespace tessera::test
