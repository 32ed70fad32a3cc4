// Tile looks by style, scenery from decoration records, and the fly-in of each tile.

#include <gtest/gtest.h>

#include "board/PathFollower.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"

namespace tessera::test {
namespace {

// Checks the pictures tiles carry, the scenery a level places and the flight of a tile to its
// place. A tile's picture comes from its face in the grid, the board's SelStyle and the look asked
// for; the tests set these, call for a material change and read the path back from the tile.
// Scenery depends on the theme chosen before the level starts, and its objects hang under
// DecoraGroup. The flight is followed frame by frame through the tile's PathFollower.
class FacesTest : public BoardTest {};

TEST_F(FacesTest, MaterialPathsByStyleAndLook) {
    UseFixture("play");
    struct Row {
        int style, look, face;
        const char* slot0;
        const char* slot1;
    };
    // Style picks the picture set (0 Mahjong, 1 Fruit, 2 PlantB) and look picks the folder (0
    // Normal, 1 Mask, 2 and 7 Hint). Look -2 shows the xx picture in both slots. Slot 1 is the
    // Mahjong xx picture in every row, whatever the style.
    const Row rows[] = {
        {0, 0, 49, "Cells/Materials/Normal/Mahjong/mjpng_ee", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        {2, 2, 38, "Cells/Materials/Hint/PlantB/plmat_25", "Cells/Materials/Hint/Mahjong/mjpng_xx"},
        {2, 7, 55, "Cells/Materials/Hint/PlantB/plmat_36", "Cells/Materials/Hint/Mahjong/mjpng_xx"},
        {1, 1, 55, "Cells/Materials/Mask/Fruit/frpng_34", "Cells/Materials/Mask/Mahjong/mjpng_xx"},
        {1, 0, 1, "Cells/Materials/Normal/Fruit/frpng_01", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        {1, -2, 1, "Cells/Materials/Normal/Mahjong/mjpng_xx", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        {2, -2, 17, "Cells/Materials/Normal/Mahjong/mjpng_xx", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        // A face outside the face list shows the unknown face in every style, fruit too (not its spare pictures).
        {1, 0, 60, "Cells/Materials/Normal/Fruit/unknown_face", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        {0, 0, 60, "Cells/Materials/Normal/Mahjong/unknown_face", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
        {2, 1, 0, "Cells/Materials/Mask/PlantB/unknown_face", "Cells/Materials/Mask/Mahjong/mjpng_xx"},
        {5, 0, 1, "<empty>", "Cells/Materials/Normal/Mahjong/mjpng_xx"},
    };
    BuildWithFaces(0, "1");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.style) + " " + std::to_string(r.look) + " " + std::to_string(r.face));
        // Style and face have to be in place before the material change, which works out the path
        // from them. Cell (9, 1, 11) holds tile 1, the tile read back below.
        board->SelStyle = r.style;
        BoardTestAccess::Grid(*board).SetFace(9, 1, 11, r.face);
        board->ChangeCubeMaterial(9, 1, 11, r.look);
        EXPECT_EQ(FacePathAt(1, 0), r.slot0);
        EXPECT_EQ(FacePathAt(1, 1), r.slot1);
    }
    EXPECT_TRUE(Log::Contains("Error no Materials!"));
}

TEST_F(FacesTest, ResolverPointsLooksAtTheFacePictures) {
    // The folder after "Materials" becomes the look parameter, here Mask as 1, and the rest of the
    // path names the texture. Looks can thus share one picture, while an unknown folder such as
    // "Other" gives no material.
    auto m = Resources::LoadMaterial("Cells/Materials/Mask/PlantB/plmat_25");
    ASSERT_TRUE(m && m->texture);
    EXPECT_EQ(m->texture->path, "PlantB/plmat_25");
    EXPECT_EQ(m->params.at("look"), 1.0f);
    EXPECT_EQ(Resources::LoadMaterial("Cells/Materials/Normal/Mahjong/mjpng_xx")->texture->path, "Mahjong/mjpng_xx");
    EXPECT_EQ(Resources::LoadMaterial("Cells/Materials/Other/Mahjong/mjpng_xx"), nullptr);
}

TEST_F(FacesTest, CellsWithoutATileAndRemovedTilesKeepTheirLooks) {
    UseFixture("play");
    BuildWithFaces(0, "112233445566");
    std::string before = FacePathAt(1, 0);
    // Index -1 marks a cell without a tile, so the change finds nothing to repaint. The index is
    // put back before the second half, which is about removed tiles.
    BoardTestAccess::Grid(*board).SetIndex(9, 1, 11, -1);
    board->ChangeCubeMaterial(9, 1, 11, 1);
    EXPECT_EQ(FacePathAt(1, 0), before);
    BoardTestAccess::Grid(*board).SetIndex(9, 1, 11, 1);
    // The name marks a tile as removed. TileObject still finds it by number, but the change for
    // the whole shape must pass it over.
    for (int i = 1; i <= 12; ++i) board->TileObject(i)->name = "Deaded" + std::to_string(i);
    board->ChangeAllCubeMaterials(0, 1);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(FacePathAt(i, 0), before) << i;
}

TEST_F(FacesTest, WholeShapeGetsItsLookAndTheTouchFieldsEndAtTheLastTile) {
    UseFixture("play");
    BuildWithFaces(0, "112233445566");
    board->ChangeAllCubeMaterials(0, 2);
    EXPECT_EQ(FacePathAt(1, 0), "Cells/Materials/Hint/Mahjong/mjpng_w1");
    EXPECT_EQ(FacePathAt(12, 0), "Cells/Materials/Hint/Mahjong/mjpng_w6");
    // Repainting a shape goes through the same fields that a touch fills, so afterwards they
    // describe tile 12 and not the last tile touched.
    EXPECT_EQ(board->LastReadIndex(), 12);
}

class SceneryTest : public BoardTest {
protected:
    void Build(int theme) {
        UseFixture("scenery");
        // The theme must be set first, since StartNewGame places the scenery for the theme it
        // finds.
        Game().choice.theme = theme;
        board->StartNewGame(0);
    }
    GameObject* Group() { return GameObject::Find("DecoraGroup"); }
};

TEST_F(SceneryTest, ThemeZeroPlacesTreesRocksAndMovesTheBackground) {
    Build(0);
    ASSERT_EQ(board->SceneryCount(), 3);
    struct Row {
        const char* name;
        Vec3 pos;
        float scale;
        float yTurn;
    };
    const Row rows[] = {{"T_green_tree1(Clone)", {3.2f, 0, 11.2f}, 1.5f, 90},
                        {"Rock_Chunk1(Clone)", {3.2f, 0, 11.2f}, 0.15f, 90},
                        {"Rock_Chunk3(Clone)", {3.2f, 0, 11.2f}, 1.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject* d = board->SceneryObject(i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name, rows[i].name);
        EXPECT_EQ(d->transform().parent()->gameObject(), Group());
        Vec3 p = d->transform().position();
        EXPECT_NEAR(p.x, rows[i].pos.x, 1e-4);
        EXPECT_NEAR(p.y, rows[i].pos.y, 1e-4);
        EXPECT_NEAR(p.z, rows[i].pos.z, 1e-4);
        // The two rocks differ tenfold in scale, 0.15 against 1.5, so the scale belongs to the
        // kind of object and is not shared by all scenery.
        EXPECT_NEAR(d->transform().localScale().x, rows[i].scale, 1e-5);
        EXPECT_NEAR(d->transform().localScale().z, rows[i].scale, 1e-5);
        EXPECT_NEAR(d->transform().eulerAngles().y, rows[i].yTurn, 1e-3);
    }
    Vec3 bg = GameObject::Find("BackGroundGroup")->transform().position();
    EXPECT_NEAR(bg.x, 0, 1e-4);
    EXPECT_NEAR(bg.z, 0, 1e-4);
}

TEST_F(SceneryTest, OtherThemes) {
    struct Row {
        int theme;
        int objects;
        const char* first;
    };
    // Theme 1: only the rock, the background stays; theme 2: only the rock; theme 3: its own tree, nothing at 10.
    const Row rows[] = {{1, 1, "Rock_Chunk3(Clone)"}, {2, 1, "Rock_Chunk3(Clone)"}, {3, 2, "T_spring3(Clone)"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.theme);
        SetUp();
        // Parks the background away from the origin before the build, so that a theme which moves
        // it can be told from one which leaves it alone.
        GameObject::Find("BackGroundGroup")->transform().SetLocalPosition({5, 5, 5});
        Build(r.theme);
        EXPECT_EQ(board->SceneryCount(), r.objects);
        EXPECT_EQ(board->SceneryObject(0)->name, r.first);
        Vec3 bg = GameObject::Find("BackGroundGroup")->transform().position();
        // One check covers both cases: x is still 5 for theme 1 and must have changed for themes 2
        // and 3.
        EXPECT_EQ(bg.x == 5, r.theme == 1);
        TearDown();
    }
}

TEST_F(SceneryTest, TilesFlyInAfterTheirDelayAndEndWhereTheyWereBuilt) {
    UseFixture("play");
    BuildWithFaces(0, "112233445566");
    // Read before the first frame, while the tile still stands where the build put it. This is the
    // place the flight has to end at.
    Vec3 built = board->TileObject(3)->transform().position();
    Quat builtRot = board->TileObject(3)->transform().localRotation();
    PathFollower* f = board->FlyingTile(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->StartFlag(), 1);
    EXPECT_NEAR(f->DelayTime, 0.115f, 1e-6);
    ASSERT_TRUE(f->path);
    EXPECT_EQ(f->path->gameObject()->name, "Path0:3");
    // Kept now because the follower lets go of its path when it lands.
    float length = f->path->Length();
    // Waiting: 0.115 s is seven frames of 1/60 s; it moves on the frame after.
    Frames(7);
    EXPECT_EQ(f->StartFlag(), 2);
    EXPECT_EQ(f->Distance(), 0.0f);
    Frames(1);
    // The speed is 15 units a second, so one frame covers 0.25.
    EXPECT_NEAR(f->Distance(), 15.0f / 60.0f, 1e-5);
    // Length divided by speed is the flying time; the extra 0.1 s allows for frame rounding.
    Run(length / 15.0f + 0.1f);
    EXPECT_EQ(f->StartFlag(), 0);
    EXPECT_FALSE(f->path);
    Vec3 now = board->TileObject(3)->transform().position();
    EXPECT_NEAR(Distance(now, built), 0, 1e-4);
    EXPECT_LT(Angle(board->TileObject(3)->transform().localRotation(), builtRot), 0.01f);
    // Landing also removes the path object, not just the follower's hold on it.
    EXPECT_EQ(GameObject::Find("PathMastObj:0")->transform().childCount(), 0);
}

}  // namespace
}  // namespace tessera::test
