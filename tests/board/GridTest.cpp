// The board grid keeps its cells between boards: every board still starts from a clean grid.

#include <gtest/gtest.h>

#include <utility>

#include "board/BoardGrid.h"

namespace tessera::test {
namespace {

struct At {
    int x, y, z;
};
// Corners, edges and a level's usual middle: the written box spans the whole grid.
const At kSpots[] = {{0, 0, 0}, {119, 59, 119}, {50, 1, 50}, {51, 1, 50}, {0, 59, 119}, {119, 0, 7}};

// Every cell of the grid reads (index, face); counts the cells that do not.
int CellsNotReading(const BoardGrid& g, int index, int face) {
    int wrong = 0;
    for (int x = 0; x < BoardGrid::kX; ++x)
        for (int y = 0; y < BoardGrid::kY; ++y)
            for (int z = 0; z < BoardGrid::kZ; ++z)
                if (g.Index(x, y, z) != index || g.Face(x, y, z) != face) ++wrong;
    return wrong;
}

void Fill(BoardGrid& g, int first) {
    for (const At& a : kSpots) {
        g.SetIndex(a.x, a.y, a.z, first++);
        g.SetFace(a.x, a.y, a.z, 7);
    }
}

TEST(BoardGridTest, EveryBoardStartsClean) {
    for (int round = 0; round < 3; ++round) {
        BoardGrid g;
        g.Allocate();
        EXPECT_EQ(CellsNotReading(g, 0, 0), 0) << "round " << round;
        g.ClearIndices();
        EXPECT_EQ(CellsNotReading(g, -1, 0), 0) << "round " << round;
        Fill(g, 1);
        EXPECT_EQ(g.Index(119, 59, 119), 2);
        EXPECT_TRUE(g.Occupied(50, 1, 50));
    }  // each round's cells go back to be reused by the next

    // A board started again in place (a second level on the same scene).
    BoardGrid g;
    g.Allocate();
    g.ClearIndices();
    Fill(g, 1);
    g.Allocate();
    EXPECT_EQ(CellsNotReading(g, 0, 0), 0);
}

TEST(BoardGridTest, ClearingIndicesKeepsFaces) {
    BoardGrid g;
    g.Allocate();
    g.ClearIndices();
    Fill(g, 1);
    g.ClearIndices();
    for (const At& a : kSpots) {
        EXPECT_EQ(g.Index(a.x, a.y, a.z), -1);
        EXPECT_EQ(g.Face(a.x, a.y, a.z), 7);
    }
    EXPECT_FALSE(g.Occupied(50, 2, 50));
}

TEST(BoardGridTest, WritesBeforeClearingAndOutsideTheGrid) {
    BoardGrid g;
    g.Allocate();
    g.SetIndex(50, 1, 50, 9);
    EXPECT_EQ(g.Index(50, 1, 50), 9);
    EXPECT_EQ(g.Index(70, 3, 20), 0);  // every other cell still reads 0 until the indices are cleared
    g.ClearIndices();
    EXPECT_EQ(g.Index(50, 1, 50), -1);
    EXPECT_EQ(g.Index(70, 3, 20), -1);

    for (const At& a : {At{-1, 0, 0}, At{120, 0, 0}, At{0, 60, 0}, At{0, 0, -5}, At{-2147483647, 5, 5}}) {
        g.SetIndex(a.x, a.y, a.z, 3);
        g.SetFace(a.x, a.y, a.z, 3);
        EXPECT_EQ(g.Index(a.x, a.y, a.z), -1);
        EXPECT_EQ(g.Face(a.x, a.y, a.z), 0);
    }
    EXPECT_EQ(CellsNotReading(g, -1, 0), 0);
    g.SetIndex(3, 3, 3, 2147483647);  // stored as given, whatever the number
    EXPECT_EQ(g.Index(3, 3, 3), 2147483647);
}

TEST(BoardGridTest, CopiesAndMovesHoldTheirOwnCells) {
    BoardGrid a;
    a.Allocate();
    a.ClearIndices();
    Fill(a, 10);
    BoardGrid b = a;
    b.SetFace(50, 1, 50, 3);
    b.SetIndex(60, 1, 60, 4);
    EXPECT_EQ(a.Face(50, 1, 50), 7);
    EXPECT_EQ(a.Index(60, 1, 60), -1);
    EXPECT_EQ(b.Index(119, 59, 119), 11);
    EXPECT_EQ(b.Index(70, 3, 20), -1);

    BoardGrid c = std::move(b);
    EXPECT_EQ(c.Face(50, 1, 50), 3);
    EXPECT_EQ(c.Index(60, 1, 60), 4);
    a = c;
    EXPECT_EQ(a.Face(50, 1, 50), 3);
    EXPECT_EQ(a.Index(0, 0, 0), 10);
    EXPECT_FALSE(BoardGrid().Allocated());
    EXPECT_TRUE(a.Allocated());
}

}  // namespace
}  // namespace tessera::test
