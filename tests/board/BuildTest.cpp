// Decoding a level and building its shapes, tiles and faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/Random.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTextGen.h"

namespace tessera::test {
namespace {

class BuildTest : public BoardTest {};

TEST_F(BuildTest, StateBeforeAndRightAfterALevelStart) {
    EXPECT_EQ(Game().board.currentShape, -2);
    EXPECT_EQ(board->Grid().Index(10, 1, 10), 0);
    EXPECT_EQ(board->Grid().Face(10, 1, 10), 0);
    EXPECT_EQ(board->FinalDelayLeft(), -1);
    board->RemarkCubeExistInit();
    EXPECT_EQ(std::string(Game().board.existence, 2570), std::string(2570, '0'));
    MakeCube::RemarkCubeExist(5, -1);
    EXPECT_EQ(Game().board.existence[5], '0');
    // A face is stored as the character 48 + face, so 49 becomes 97, 'a'. A face of -1 stores '0',
    // the mark for a removed tile.
    MakeCube::RemarkCubeExist(5, 49);
    EXPECT_EQ(Game().board.existence[5], 'a');
}

TEST_F(BuildTest, WorkedExampleShape) {
    UseFixture("example");
    board->StartNewGame(0);
    // currentShape goes from -2 before a start to -1 right after it. No frame has run yet, but the
    // tiles already exist; the start steps are left for later frames.
    EXPECT_EQ(Game().board.currentShape, -1);
    EXPECT_EQ(Game().board.touchedShape, 0);
    EXPECT_EQ(board->StartStep(), MakeCube::Step::PlaceShapes);
    EXPECT_EQ(board->RecordCount(), 1);
    EXPECT_EQ(Game().board.tilesLeft, 6);
    EXPECT_EQ(Game().board.tilesDealt, 6);
    EXPECT_EQ(board->TileIndexEnd(), 7);
    EXPECT_EQ(board->Record(0).width, 2);
    EXPECT_EQ(board->Record(0).layerBreaks, 1);
    EXPECT_EQ(board->Record(0).depth, 2);
    EXPECT_EQ(board->TileObject(0), nullptr);
    EXPECT_EQ(Game().board.existence[0], '0');

    Vec3 root = board->ShapeRootOf(0)->transform().position();
    EXPECT_NEAR(root.x, 39.2f, 1e-4);
    EXPECT_NEAR(root.y, 1.2f, 1e-4);
    EXPECT_NEAR(root.z, 39.2f, 1e-4);
    EXPECT_EQ(board->ShapeRootOf(0)->name, "MjMast:0");
    EXPECT_EQ(board->PathRootOf(0)->name, "PathMastObj:0");

    struct Tile {
        int x, y, z, group;
    };
    // Indices run along x first, then up y, then z, so the two tiles on layer 2 of row 10 get 3
    // and 4 before row 11 begins. The upper tiles hang in item group 1.
    const Tile want[6] = {{10, 1, 10, 0}, {11, 1, 10, 0}, {10, 2, 10, 1},
                          {11, 2, 10, 1}, {10, 1, 11, 0}, {11, 1, 11, 0}};
    std::map<int, int> faceCount;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const Tile& w = want[i - 1];
        GameObject* t = board->TileObject(i);
        ASSERT_NE(t, nullptr);
        int face = board->Grid().Face(w.x, w.y, w.z);
        // A name is MJ, shape, index, face, x, y and z joined by colons, so tile 1 with face 5
        // would be MJ:0:1:5:10:1:10. The loop leaves one colon too many, which pop_back removes.
        std::string name = "MJ:0:";
        for (int v : {i, face, w.x, w.y, w.z}) name += std::to_string(v) + ":";
        name.pop_back();
        EXPECT_EQ(t->name, name);
        EXPECT_EQ(board->Grid().Index(w.x, w.y, w.z), i);
        EXPECT_EQ(Game().board.existence[i], char(48 + face));
        EXPECT_EQ(t->transform().parent()->gameObject()->name, std::string("Item:0:") += std::to_string(w.group));
        ++faceCount[face];
    }
    Vec3 local = board->TileObject(1)->transform().localPosition();
    EXPECT_NEAR(local.x, -0.8f, 1e-5);
    EXPECT_NEAR(local.y, 0.0f, 1e-5);
    EXPECT_NEAR(local.z, -0.8f, 1e-5);
    ASSERT_EQ(faceCount.size(), 3u);
    for (auto [face, n] : faceCount) EXPECT_EQ(n, 2) << face;
    EXPECT_EQ(Game().boardErrors, "");
}

TEST_F(BuildTest, DealSizes) {
    struct Row {
        int n;
        std::vector<int> timesSorted;  // how often each dealt face occurs, sorted
    };
    auto times = [](int faces, int each) { return std::vector<int>(size_t(faces), each); };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    // The counts in a row add up to n. For 138, 33 faces four times make 132 and one face six
    // times makes the rest: the pair left over after 34 x 4 goes to a face already in use. For 206
    // it is 33 x 6 + 8.
    const Row rows[] = {
        {2, times(1, 2)},
        {60, times(30, 2)},
        {61, join(times(15, 4), times(1, 1))},  // the partner of the last face lies just past the deal
        {62, join(times(15, 4), times(1, 2))},
        {136, times(34, 4)},
        {138, join(times(33, 4), times(1, 6))},
        {204, times(34, 6)},
        {206, join(times(33, 6), times(1, 8))},
        {272, times(34, 8)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        BoardTestAccess::DealtFaces(*board).fill(0);
        board->SetLevel0(r.n);
        std::map<int, int> count;
        for (int i = 0; i < r.n; ++i) ++count[board->DealtFaces()[size_t(i)]];
        std::vector<int> got;
        for (auto [face, c] : count) {
            EXPECT_TRUE(std::find(std::begin(MakeCube::TabDefInit), std::end(MakeCube::TabDefInit) - 1, face) !=
                        std::end(MakeCube::TabDefInit) - 1)
                << face;
            got.push_back(c);
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, r.timesSorted);
    }
    // 274 is over the largest deal in the table, 272. Filling the whole buffer with 7 first shows
    // that such a call writes nothing.
    BoardTestAccess::DealtFaces(*board).fill(7);
    board->SetLevel0(274);
    EXPECT_TRUE(std::all_of(board->DealtFaces().begin(), board->DealtFaces().end(), [](int f) { return f == 7; }));
}

TEST_F(BuildTest, ItemDescriptorGivesTurnAndOffset) {
    // Read in order, the digits are three turns of three digits, 090 000 000, and three offsets of
    // two digits, 50 50 46. The expected values fit offsets counted from 50 in steps of 0.2: 46 -
    // 50 = -4, giving -0.8.
    BoardTestAccess::SetShapeTexts(*board, {"A:090000000505046-##-z"});
    board->CopyLevelBufferExtParam0(0, 0, 0, 0);
    EXPECT_EQ(board->ItemGroupTurnOf(0, 1), (Vec3{90, 0, 0}));
    EXPECT_EQ(board->ItemGroupOffsetOf(0, 1).x, 0.0f);
    EXPECT_EQ(board->ItemGroupOffsetOf(0, 1).y, 0.0f);
    EXPECT_NEAR(board->ItemGroupOffsetOf(0, 1).z, -0.8f, 1e-6);
    EXPECT_EQ(board->ItemGroupTurnOf(0, 2), (Vec3{}));
}

TEST_F(BuildTest, RowPartsAndLayout) {
    // Characters that take no column sit between tiles without a gap; width counts every character of row one.
    BoardTestAccess::SetShapeTexts(*board, {"#x#-z", "###-##.-z"});
    // Only the two '#' count as tiles, while the 'x' still counts for the width of 3. The first
    // '#' goes to column 7 and the second straight to 6, so column 5 stays empty.
    EXPECT_EQ(board->CopyLevelBuffer0(0, 0, 0, 0), 2);
    EXPECT_EQ(board->Record(0).width, 3);
    // Width 3 sits on box columns 5-7, the first character of a row on the highest.
    EXPECT_EQ(board->OneSegmentLocAt(6, 0, 6), '#');
    EXPECT_EQ(board->OneSegmentLocAt(7, 0, 6), '#');
    EXPECT_EQ(board->OneSegmentLocAt(5, 0, 6), 0);
    // An odd count is reported but does not stop the copy: the call still returns 5. Box row 7
    // holds the second pattern row, where the '.' leaves column 5 empty.
    EXPECT_EQ(board->CopyLevelBuffer0(0, 1, 0, 1), 5);
    EXPECT_EQ(board->OneSegmentLocAt(5, 0, 7), 0);
    EXPECT_EQ(board->OneSegmentLocAt(6, 0, 7), '#');
    EXPECT_EQ(Game().boardErrors, "\nCount is Odd number  5");
}

TEST_F(BuildTest, LimitMessages) {
    // 13 wide, 13 deep and 17 layer breaks: all three messages, in order; the cells beyond the box are not placed.
    std::string p(13, '#');
    for (int i = 0; i < 12; ++i) p.append("-").append(13, '#');
    p += "/";
    for (int i = 0; i < 16; ++i) p += "#/";
    p += "-z";
    BoardTestAccess::SetShapeTexts(*board, {p});
    board->CopyLevelBuffer0(0, 3, 0, 0);
    EXPECT_EQ(Game().boardErrors, "\nShape X too large 3 13\nShape Y too large 3 13\nShape Z too large 3 17");
}

TEST_F(BuildTest, DecorationRecordsUseUpShapeNumbers) {
    UseFixture("scenery");
    board->StartNewGame(0);
    EXPECT_EQ(board->RecordCount(), 5);
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(board->ShapeRootOf(r)) << r;
    ASSERT_TRUE(board->ShapeRootOf(4));
    EXPECT_EQ(NameOf(1).substr(0, 5), "MJ:4:");
}

TEST_F(BuildTest, RestoreModeSkipsRemovedTilesButKeepsTheirIndex) {
    UseFixture("play");
    // The characters are 48 + face, so 'A' is 65 - 48 = 17, the face that shows up in the name of
    // tile 6.
    BuildWithFaces(0, "12301A2B3CA4");  // tile 4 removed in the saved game
    EXPECT_EQ(board->TileObject(4), nullptr);
    // The cell of a removed tile reads -1, unlike the 0 that a cell reads before a level starts.
    EXPECT_EQ(board->Grid().Index(12, 1, 11), -1);
    EXPECT_EQ(board->Grid().Face(12, 1, 11), -1);
    ASSERT_NE(board->TileObject(5), nullptr);
    EXPECT_EQ(NameOf(5), "MJ:0:5:1:9:1:12");
    EXPECT_EQ(NameOf(6), "MJ:0:6:17:10:1:12");
    EXPECT_EQ(Game().board.tilesLeft, 11);
    EXPECT_EQ(Game().board.tilesDealt, 11);
    EXPECT_EQ(board->TileIndexEnd(), 13);
    EXPECT_TRUE(Log::Contains("StartContinue...0"));
}

TEST_F(BuildTest, ReadingATileName) {
    int saveShape = Game().board.touchedShape = 3;
    EXPECT_EQ(board->GetTouchedIndexXY0("MJ:2:17:33:60:4:58"), 17);
    EXPECT_EQ(board->LastReadFace(), 33);
    EXPECT_EQ(board->LastReadCell().x, 60);
    EXPECT_EQ(board->LastReadCell().y, 4);
    EXPECT_EQ(board->LastReadCell().z, 58);
    EXPECT_EQ(Game().board.touchedShape, saveShape);
    // A "Deaded" name returns 0, so it does not pass for a tile in play, yet its number is still
    // stored as the last read index. The cell keeps the values of the name read before.
    EXPECT_EQ(board->GetTouchedIndexXY0("Deaded17"), 0);
    EXPECT_EQ(board->LastReadIndex(), 17);
    EXPECT_EQ(board->LastReadCell().x, 60);

    // The second argument decides whether touchedShape takes the shape number from the name: 1
    // gives 2, while 0 gives -1. A "Deaded" name gives -1 even with 1.
    EXPECT_EQ(board->GetTouchedIndexXY("MJ:2:17:33:60:4:58", 0), 17);
    EXPECT_EQ(Game().board.touchedShape, -1);
    EXPECT_EQ(board->GetTouchedIndexXY("MJ:2:18:34:61:5:59", 1), 18);
    EXPECT_EQ(Game().board.touchedShape, 2);
    EXPECT_EQ(board->LastReadFace(), 34);
    EXPECT_EQ(board->GetTouchedIndexXY("Deaded18", 1), 0);
    EXPECT_EQ(Game().board.touchedShape, -1);
    EXPECT_EQ(board->LastReadIndex(), 18);
}

TEST_F(BuildTest, EmptyRecordListLeavesTheBoardEmpty) {
    // The 9 stands where the first record would begin and ends the list. The 2 in the fourth field
    // is the start shape, seen again as touchedShape.
    WriteLevel(0, "1,0,0,2,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "##-z");
    board->StartNewGame(0);
    EXPECT_EQ(board->RecordCount(), 0);
    EXPECT_EQ(Game().board.touchedShape, 2);
    EXPECT_EQ(Game().board.tilesLeft, 0);
    Frames(10);
    EXPECT_EQ(board->StartStep(), MakeCube::Step::Playing);
    EXPECT_EQ(Game().boardErrors, "\n Shape not fount");
}

TEST_F(BuildTest, TooFewFieldsGiveStartShapeZero) {
    WriteLevel(0, "1,0,0,2,0,0,0,0,0,0,0,55,1,55", "##-z");
    // The 7 is planted to show that a text with too few fields leaves the record count untouched.
    // The start shape comes back as 0 although the fourth field holds 2.
    BoardTestAccess::SetRecordsRead(*board, 7);
    EXPECT_EQ(board->GetLevelBufferInfo(0, 0), 0);
    EXPECT_EQ(board->RecordCount(), 7);
}

TEST_F(BuildTest, OverlaidTilesAreReported) {
    // Two records of 12 fields place the same two-tile shape at the same spot. Both tiles of the
    // second land on taken cells, hence two messages, but they still count, giving 4 tiles; index
    // 3 is the second record's first tile.
    WriteLevel(0, "1,0,0,0,0,0,0,0,0,0,0,55,1,55,0,0,0,0,0,0,0,0,0,55,1,55,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0",
               "##-z");
    board->StartNewGame(0);
    EXPECT_EQ(Game().boardErrors, "Overlay 1Overlay 1");
    EXPECT_EQ(Game().board.tilesLeft, 4);
    EXPECT_EQ(board->Grid().Index(10, 1, 11), 3);  // the later tile owns the cell
}

// Bad data never crashes: the offending cell or record is skipped, reported, and the rest still builds.
TEST_F(BuildTest, BadDataIsSkippedWithMessages) {
    UseFixture("play");
    board->StartNewGame(3);
    EXPECT_EQ(Game().boardErrors,
              "\nShape pattern not found 0 5"
              "\nTile outside grid skipped 1 2"
              "\nItem group out of range 1 12"
              "\nItem descriptor too short 1 4"
              "\nItem group beyond 11 skipped 2 2"
              "\nDecoration index out of range 3 45"
              "\nDecoration kind missing 4"
              "\nRecord fields missing 5");
    EXPECT_EQ(board->RecordCount(), 5);
    EXPECT_EQ(Game().board.tilesLeft, 2);
    Frames(10);
    EXPECT_EQ(Game().board.currentShape, 2);
    EXPECT_EQ(Game().board.tilesLeftInShape, 2);
}

TEST_F(BuildTest, OversizedShapesAndLevelsAreCut) {
    // The first shape loses 288 - 272 = 16 tiles. Ten shapes of 272 then ask for 2720 indices, but
    // the last one allowed is 2569, so shape 9 loses 2720 - 2569 = 151.
    const int sizes[10] = {288, 272, 272, 272, 272, 272, 272, 272, 272, 272};
    std::string level, shapes;
    BlockLevel(sizes, 10, level, shapes);
    WriteLevel(0, level, shapes);
    board->StartNewGame(0);
    const std::string& e = Game().boardErrors;
    EXPECT_NE(e.find("\nShape tiles beyond 272 skipped 0 16"), std::string::npos) << e;
    EXPECT_NE(e.find("\nNo fly-in beyond tile 1999 2000"), std::string::npos) << e;
    EXPECT_NE(e.find("\nTile index beyond 2569 skipped 9 151"), std::string::npos) << e;
    EXPECT_EQ(Game().board.tilesLeft, 2569);
    EXPECT_EQ(board->TileIndexEnd(), 2570);
}

TEST_F(BuildTest, HugeTextsAndNumbersAreRefusedOrCheckedNotTrusted) {
    struct Row {
        const char* what;
        std::string level, shape;
        const char* error;  // expected in the board's error text
        int tiles;
    };
    const std::string oneShape = "1,0,0,0,0,0,0,0,0,0,0,55,1,55,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0";
    // The first two rows add 1048576 characters and so go over 1 MB. The million commas stay below
    // that limit, so the third row gets past the size check and tests the splitting into fields
    // instead.
    const Row rows[] = {
        {"level text over 1 MB", oneShape + std::string(1 << 20, ','), "##-z",
         "\nLevel text refused (larger than 1 MB)", 0},
        {"shape text over 1 MB", oneShape, "##-z" + std::string(1 << 20, '.'),
         "\nShape text refused (larger than 1 MB)", 0},
        // Far more fields than any level uses: only the fields of 40 records are split off.
        {"level text of a million empty fields", oneShape + std::string(1000000, ','), "##-z", nullptr, 2},
        {"positions at the int limits", "1,0,0,0,0,0,0,0,0,0,0,2147483647,1,-2147483648,0,0,0,0,0,0,9,0,0,0", "##-z",
         "\nTile outside grid skipped 0 2", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        WriteLevel(0, r.level, r.shape);
        board->StartNewGame(0);
        if (r.error)
            EXPECT_NE(Game().boardErrors.find(r.error), std::string::npos) << Game().boardErrors;
        else
            EXPECT_EQ(Game().boardErrors, "");
        EXPECT_EQ(Game().board.tilesLeft, r.tiles);
        TearDown();
        // TearDown deletes the folder but keeps its name. With the name still set, WriteLevel
        // would not add the overlay again, and the next row would not see its texts.
        tempDir.clear();
    }
}

TEST_F(BuildTest, PatternWiderThanTheStagingBoxIsCut) {
    BoardTestAccess::SetShapeTexts(*board, {std::string(40, '#') + "-z"});
    // The count comes back as 0, not as the 18 cells that remain after the 22 skipped ones.
    int n = board->CopyLevelBuffer0(0, 0, 0, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Game().boardErrors, "\nShape X too large 0 40\nShape cells skipped 0 22");
}

}  // namespace
}  // namespace tessera::test
