/*
 * Checks how level texts become tile cells, and how a level chosen on a menu screen reaches the
 * play scenes. The parsing tests feed hand-written level and pattern texts to FromTexts and
 * compare cells and the error text; one more loads the levels the game ships with. The last test
 * fills the global Game() state as a screen would, calls TakeChoice and reads the result back from
 * the same state, so it resets that state around each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/TableName.h"
#include "menu/LevelShapePreview.h"
#include "menu/MainGameScript.h"
#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Log.h"
#include "state/GameState.h"

using namespace tessera;

namespace {

using Cell = LevelShapePreview::Cell;

// Searches by value, so the tests do not depend on the order in which the cells come out.
bool Has(const std::vector<Cell>& cells, int x, int y, int z) {
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& c) { return c.x == x && c.y == y && c.z == z; });
}

// Header of 8 fields, then records of 12.
std::string LevelText(const std::string& records) {
    // The records must be empty or end in a comma, because the closing record is appended directly
    // behind them.
    return "0,0,0,0,0,0,0,0," + records + "9,0,0,0,0,0,0,0,0,0,0,0";
}

TEST(LevelShapePreview, PlacesPatternCellsLikeTheBoard) {
    std::string error;
    // Pattern 0 at (51, 2, 60): two layers of a 2-wide, 2-deep block, the upper one row only.
    auto cells = LevelShapePreview::FromTexts(LevelText("1,0,0,51,2,60,0,0,0,0,0,0,"), "##-##/aa-z", error);
    EXPECT_EQ(error, "");
    // Four cells come from the two rows of the lower layer and two from "aa" after the slash.
    // Positions lose 50 in x and z: 51 gives x 2 and 1, 60 gives z 10 and then 11 for the second
    // row.
    ASSERT_EQ(cells.size(), 6u);
    // First character of a row lands on the highest x.
    for (auto [x, y, z] : {std::tuple{2, 2, 10}, {1, 2, 10}, {2, 2, 11}, {1, 2, 11}, {2, 3, 10}, {1, 3, 10}})
        EXPECT_TRUE(Has(cells, x, y, z)) << x << " " << y << " " << z;
}

TEST(LevelShapePreview, SkipsScenerySpacingAndBadRecords) {
    // In the decoration case only the second pattern, "##", gives tiles, so a count of 3 would
    // mean the first was placed as well.
    struct Case {
        const char* what;
        std::string level, shape;
        size_t tiles;
        const char* message;  // part of the error text, "" for none
    } cases[] = {
        {"quoted, spread over lines", "'0','0',\n'0', '0',0,0,0,0,\n 1,0,0,50,0,50,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0,0",
         "#.#-z", 2, ""},
        {"decoration records use up numbers", LevelText("81,0,0,1,1,1,1,1,1,0,0,0,1,0,1,50,0,50,0,0,0,0,0,0,"),
         "#-z##-z", 2, ""},
        {"item descriptor and x are no cells", LevelText("1,0,0,50,0,50,0,0,0,0,0,0,"), "A:090000000505046-#x#-z", 2,
         ""},
        {"pattern beyond the text", LevelText("1,0,7,50,0,50,0,0,0,0,0,0,"), "##-z", 0, "names no pattern 7"},
        {"too short", "1,2,3", "##-z", 0, "too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto cells = LevelShapePreview::FromTexts(c.level, c.shape, error);
        EXPECT_EQ(cells.size(), c.tiles);
        if (*c.message)
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

// Theme and level are counted from zero here, so level 1-1 is Load(0, 0).
TEST(LevelShapePreview, ShippedLevelsGiveTheirTiles) {
    // Level 1-1 is a pyramid of 20 tiles; the last level of every theme loads too.
    std::string error;
    EXPECT_EQ(LevelShapePreview::Load(0, 0, error).size(), 20u);
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_GT(LevelShapePreview::Load(t, TableName::LevelCount(t) - 1, error).size(), 0u);
    }
    EXPECT_EQ(error, "");
    // Theme 0 has 45 levels, so 44 is its last index and 45 the first one refused.
    EXPECT_TRUE(LevelShapePreview::Load(0, 45, error).empty());
    EXPECT_NE(error.find("no level 45 in theme 0"), std::string::npos);
}

TEST(MainGameBridge, HandsTheScreensChoiceToThePlayScenes) {
    struct Case {
        OlderScreenChoice kind;
        int theme, level;  // as the screen left them
        const char* scene;
        int playTheme, playLevel;
    } cases[] = {
        {OlderScreenChoice::ThemeLevel, 2, 17, "MainGame2", 2, 17},
        {OlderScreenChoice::ThemeLevel, 0, -1, "MainGame0", 0, 44},      // the list runs below zero
        {OlderScreenChoice::ThemeLevel, 1, 125, "MainGame1", 1, 5},      // and past the theme's end
        {OlderScreenChoice::ThemeLevel, 3, 7, "MainGame3", 3, 7},        // kept beside the menu's three
        {OlderScreenChoice::RandomWallLevel, 2, 47, "MainGame0", 0, 2},  // the nine-cell wall is theme 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Game().choice = {};
        Game().olderScreens = {};
        // The theme, the continue flag and slot 3 are set first to show that TakeChoice overwrites
        // or clears them. Levels wrap by the theme's count: -1 becomes 44 of 45, 125 becomes 5 of
        // 60, and 47 on the random wall becomes 2.
        Game().choice.theme = c.theme;
        Game().choice.continueSlot = true;
        Game().choice.slot = 3;
        Game().olderScreens.openedWith = c.kind;
        if (c.kind == OlderScreenChoice::RandomWallLevel)
            Game().olderScreens.randomWallLevel = c.level;
        else
            OlderScreens::SelLevelOf(c.theme) = c.level;
        EXPECT_EQ(MainGameScript::TakeChoice(), c.scene);
        EXPECT_EQ(Game().choice.theme, c.playTheme);
        EXPECT_EQ(Game().choice.level, c.playLevel);
        EXPECT_FALSE(Game().choice.continueSlot);
        EXPECT_EQ(Game().choice.slot, -1);
    }
    Game().choice = {};
    Game().olderScreens = {};
}

}  // namespace
