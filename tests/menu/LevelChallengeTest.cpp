/*
 * Opens the LevelChallenge scene for a theme, taps its buttons and checks the labels, the chosen
 * level, the stored page and the play scene asked for. Pages, records and the theme must be set
 * before the scene opens. Levels and pages count from 0 and labels from 1, with 15 buttons a page.
 * Play scenes are not registered here, so their names collect in unknownScenes, which shows how
 * many loads were asked for.
 */
#include "state/GameState.h"
#include "tests/menu/MenuTestKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

class LevelChallengeTest : public MenuSceneTest {
protected:
    void OpenTheme(int theme) {
        Game().choice.theme = theme;
        Open("LevelChallenge");
        Frames(1);  // the first page is drawn by the step machine
    }
    static std::string ButtonPath(int i) { return "Canvas/UiPanel/lvg_button" + std::to_string(i); }
    // A missing object gives "<missing>", since an empty text is a valid result for a level
    // without a record.
    static std::string TextAt(int i, const char* child) {
        GameObject* g = GameObject::Find(ButtonPath(i) + "/" + child);
        UiText* t = g ? g->GetComponent<UiText>() : nullptr;
        return t ? t->text : "<missing>";
    }
    // The wait lets the busy time pass, so that a following tap is not dropped.
    void TapControl(const char* name) {
        Tap(std::string("Canvas/UiPanel/") + name);
        Wait(0.25f);
    }
};

// Theme 0 has 45 / 15 = 3 pages. Left from page 0 shows page 2, with labels from 2 * 15 + 1 = 31
// to 45.
TEST_F(LevelChallengeTest, PagesWrapAroundAtBothEnds) {
    struct Case {
        int theme;
        int pages;
    } cases[] = {{0, 3}, {1, 4}, {3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        SetUp();
        OpenTheme(c.theme);
        ASSERT_NE(Levels(), nullptr);
        EXPECT_EQ(Levels()->SelPageMax, c.pages);
        EXPECT_EQ(TextAt(0, "lv_name"), "1");
        TapControl("PB_Left");
        EXPECT_EQ(Game().choice.challengePage, c.pages - 1);
        EXPECT_EQ(TextAt(0, "lv_name"), std::to_string((c.pages - 1) * 15 + 1));
        EXPECT_EQ(TextAt(14, "lv_name"), std::to_string(c.pages * 15));
        TapControl("PB_Right");
        EXPECT_EQ(Game().choice.challengePage, 0);
        EXPECT_EQ(TextAt(0, "lv_name"), "1");
        for (int p = 1; p < c.pages; ++p) TapControl("PB_Right");
        EXPECT_EQ(Game().choice.challengePage, c.pages - 1);
        TapControl("PB_Right");
        EXPECT_EQ(Game().choice.challengePage, 0);
    }
}

// Button 4 on page 2 is level 2 * 15 + 4 = 34, labelled 35.
TEST_F(LevelChallengeTest, ButtonFourOnPageTwoIsLevel34) {
    StorePage(0, 2);
    OpenTheme(0);
    EXPECT_EQ(TextAt(4, "lv_name"), "35");
    Tap(ButtonPath(4));
    Wait(0.2f);
    EXPECT_EQ(Game().choice.level, 34);
    EXPECT_EQ(unknownScenes, std::vector<std::string>{"MainGame0"});
    EXPECT_FALSE(Game().choice.continueSlot);
    EXPECT_EQ(StoredPage(0), 2);
}

// Seconds are cut, not rounded, so 59.99 shows 00:59. Minutes run past 59, and the win count stops
// at 999. A best time of 1.5 shows nothing while 2.0 does, and zero or negative times stay empty
// too.
TEST_F(LevelChallengeTest, RecordTextShowsBestTimeAndWins) {
    struct Case {
        float best;
        int count;
        const char* text;
    } cases[] = {
        {83.4f, 1, "01:23(1)"}, {1.5f, 4, ""},   {125.7f, 3, "02:05(3)"},      {2.0f, 1, "00:02(1)"},
        {0.0f, 0, ""},          {-30.0f, 2, ""}, {59.99f, 1000, "00:59(999)"}, {6000.5f, 2, "100:00(2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        SetUp();
        StoreRecord(1, 4, c.best, c.count);
        OpenTheme(1);
        EXPECT_EQ(TextAt(4, "lv_name"), "5");
        EXPECT_EQ(TextAt(4, "lv_val"), c.text);
        // Records belong to their theme.
        EXPECT_EQ(TextAt(3, "lv_val"), "");
    }
}

TEST_F(LevelChallengeTest, RecordsOfAnotherThemeAreNotShown) {
    StoreRecord(0, 4, 83.4f, 1);
    OpenTheme(1);
    EXPECT_EQ(TextAt(4, "lv_val"), "");
}

TEST_F(LevelChallengeTest, SecondLevelPressWithinTheBusyTimeIsDropped) {
    OpenTheme(2);
    Tap(ButtonPath(4));
    // No wait comes between the taps, so this one falls into the first one's busy time and level 4
    // stands.
    Tap(ButtonPath(5));
    Wait(0.5f);
    EXPECT_EQ(unknownScenes, std::vector<std::string>{"MainGame2"});
    EXPECT_EQ(Game().choice.level, 4);
}

TEST_F(LevelChallengeTest, EscapeRightAfterAChoiceGoesHomeWithoutStoringThePage) {
    OpenTheme(1);
    TapControl("PB_Right");
    Tap(ButtonPath(0));
    Escape();
    EXPECT_EQ(Scene(), "Menu");
    // Waits past the moment at which the chosen level would have loaded, to show that Escape
    // cancelled it.
    Wait(0.5f);
    EXPECT_TRUE(unknownScenes.empty());
    EXPECT_FALSE(PageStored(1));
}

TEST_F(LevelChallengeTest, HomeGoesToTheMenuWithoutStoringThePage) {
    OpenTheme(0);
    TapControl("PB_Right");
    Tap("Canvas/UiPanel/PB_Home");
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(PageStored(0));
}

TEST_F(LevelChallengeTest, EachThemeKeepsItsOwnPage) {
    StorePage(1, 3);
    OpenTheme(1);
    EXPECT_EQ(TextAt(0, "lv_name"), "46");
    EXPECT_EQ(Game().choice.challengePage, 3);
    SetUp();
    // SetUp starts a fresh run, so theme 1's page is stored again before theme 0 is opened.
    StorePage(1, 3);
    OpenTheme(0);
    EXPECT_EQ(TextAt(0, "lv_name"), "1");
    EXPECT_EQ(Game().choice.challengePage, 0);
}

// Theme 0 has pages 0 to 2, so 3 is the first value out of range. Such values fall back to page 0
// and not to the nearest page, and the largest int would overflow if multiplied by 15.
TEST_F(LevelChallengeTest, DamagedStoredPageStartsOnTheFirstPage) {
    for (int stored : {3, -1, 2147483647}) {
        SCOPED_TRACE(stored);
        SetUp();
        StorePage(0, stored);
        OpenTheme(0);
        EXPECT_EQ(TextAt(0, "lv_name"), "1");
    }
}

TEST_F(LevelChallengeTest, RandomLevelStaysInsideTheThemeAndKeepsThePage) {
    for (int theme : {0, 3}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(theme * 100 + round);
            SetUp();
            // Fixed seeds from 1 to 10 make a failing round repeatable.
            Random::Seed(uint64_t(round) + 1);
            OpenTheme(theme);
            TapControl("PB_Right");
            Tap("Canvas/UiPanel/PB_Random");
            Wait(0.2f);
            ASSERT_EQ(unknownScenes.size(), 1u);
            EXPECT_GE(Game().choice.level, 0);
            EXPECT_LT(Game().choice.level, MenuScript::DefMaxLevel[theme]);
            // The page stays at 1 even when the random level lies on another one, as level 40 does
            // on page 2.
            EXPECT_EQ(Game().choice.challengePage, 1);
            EXPECT_EQ(StoredPage(theme), 1);
        }
    }
}

// Theme 5 becomes 3, the last one, with its 60 levels, and the corrected number is written back to
// the game state.
TEST_F(LevelChallengeTest, ThemeOutsideTheRangeBecomesTheLastTheme) {
    OpenTheme(5);
    EXPECT_EQ(Levels()->DefMaxLevelB, 60);
    Tap(ButtonPath(0));
    Wait(0.2f);
    EXPECT_EQ(unknownScenes, std::vector<std::string>{"MainGame3"});
    EXPECT_EQ(Game().choice.theme, 3);
}

// The limit itself does not count: 1400 / 2000 is exactly 0.7 and keeps scale 1, while 1536 / 2048
// = 0.75 grows to 1.35.
TEST_F(LevelChallengeTest, PanelGrowsOnScreensWiderThanSevenTenthsOfTheirHeight) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1.0f}, {1125, 2436, 1.0f}, {1400, 2000, 1.0f}, {1536, 2048, 1.35f}, {1920, 1080, 1.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetUp();
        Device::SetScreenSize(c.w, c.h);
        OpenTheme(0);
        EXPECT_FLOAT_EQ(GameObject::Find("Canvas/UiPanel")->transform().localScale().x, c.scale);
    }
}

// The stored 12 goes to the game state, while the script's own RunMaxLevel stays at 100.
TEST_F(LevelChallengeTest, RunMaxLevelIsCopiedForThePlayScene) {
    StoreRunMaxLevel(12);
    OpenTheme(0);
    EXPECT_EQ(Game().choice.challengeMaxLevel, 12);
    EXPECT_EQ(Levels()->RunMaxLevel, 100);
}

}  // namespace
