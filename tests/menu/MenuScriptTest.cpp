/*
 * Drives the main menu by taps, waits and the escape key, and checks what it shows, stores and
 * requests. Settings such as slots and style are stored before Menu opens, because the menu reads
 * them on start; results are then read from Game(), from the settings, from the log or from the
 * scene that was loaded. Tests with several cases call SetUp again for each, so that no slot,
 * style or quit request carries over. The advert tests at the end compare the request flags in
 * Game().ads that the screens raise.
 */
#include "state/GameState.h"
#include "tests/menu/MenuTestKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

// Any date from 2020 on would do; an earlier year would make the slot count as empty.
constexpr LocalDateTime kMarch7{2024, 3, 7, 14, 5, 9};
const std::string kContinue = "Menu/Canvas/PB_Continue";
const std::string kHelpPage = "Menu/Canvas/Help";
// The index is the style number at which that button is visible.
const char* const kStyleButtons[3] = {"Menu/Canvas/PB_StyleM", "Menu/Canvas/PB_StyleF", "Menu/Canvas/PB_StyleP"};

using MenuTest = MenuSceneTest;

TEST_F(MenuTest, ContinueButtonShowsOnlyWithASlotInUse) {
    struct Case {
        const char* name;
        std::vector<SlotSeed> slots;
        bool shown;
    } cases[] = {
        {"no slot", {}, false},
        {"one slot", {{2, kMarch7, 0, 3}}, true},
        {"only a year before 2020", {{0, {2019, 12, 31, 23, 59, 59}, 1, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& s : c.slots) StoreSlot(s);
        Open("Menu");
        EXPECT_EQ(Visible(kContinue), c.shown);
    }
}

TEST_F(MenuTest, PlayTapOpensTheLevelsOfThatThemeAsANewGame) {
    // Set as if a game had been continued earlier, to show that starting a new one does not keep
    // it.
    Game().choice.continueSlot = true;
    Open("Menu");
    Tap("Menu/Canvas/PB_Play2");
    EXPECT_EQ(Scene(), "LevelChallenge");
    EXPECT_EQ(Game().choice.theme, 2);
    EXPECT_FALSE(Game().choice.continueSlot);
    EXPECT_EQ(Game().olderScreens.page, 0);
    // Runs a frame of the new scene before its script is looked up and read.
    Frames(1);
    ASSERT_NE(Levels(), nullptr);
    EXPECT_EQ(Levels()->DefMaxLevelB, 60);
}

TEST_F(MenuTest, SecondPlayWithinTheBusyTimeOnlyLogs) {
    Open("Menu");
    MenuScript* m = Menu();
    ASSERT_NE(m, nullptr);
    // Both presses land before the load at the end of the frame.
    m->OnButtonPlay(2);
    m->OnButtonPlay(1);
    Frames(2);
    EXPECT_EQ(SceneLoads("LevelChallenge"), 1);
    EXPECT_EQ(Game().choice.theme, 2);
    EXPECT_EQ(CountLines("OnButtonPlay 2"), 1);
    EXPECT_EQ(CountLines("OnButtonPlay 1"), 1);
}

TEST_F(MenuTest, ChangedStyleIsStoredOnlyWhenPlayOrContinueFollows) {
    enum class Then { Play, Continue, Escape, Help };
    // The flag stored tells whether the style was written to the settings at all, so playing
    // without a change must not write even the default.
    struct Case {
        const char* name;
        bool change;
        Then then;
        bool stored;
    } cases[] = {
        {"change then play", true, Then::Play, true},      {"change then continue", true, Then::Continue, true},
        {"change then escape", true, Then::Escape, false}, {"change then help", true, Then::Help, false},
        {"play without change", false, Then::Play, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A slot in use is needed for the continue button to be visible.
        StoreSlot({1, kMarch7, 0, 0});
        Open("Menu");
        if (c.change) {
            Tap(kStyleButtons[0]);
            Wait(0.6f);
        }
        switch (c.then) {
            case Then::Play:
                Tap("Menu/Canvas/PB_Play0");
                break;
            case Then::Continue:
                Tap(kContinue);
                break;
            case Then::Escape:
                Escape();
                break;
            case Then::Help:
                Tap("Menu/Canvas/PB_Help");
                break;
        }
        EXPECT_EQ(StyleStored(), c.stored);
        if (c.stored) {
            // Nothing was stored before, so the style starts at 0 and a single tap leads to 1.
            EXPECT_EQ(StoredStyle(), 1);
        }
    }
}

TEST_F(MenuTest, StyleButtonsReachEveryStyleOneVisibleAtATime) {
    Open("Menu");
    // Goes once round the circle from style 0 to 1, 2 and back to 0, then one step further to show
    // that it repeats.
    for (int expected : {1, 2, 0, 1}) {
        int visible = -1, count = 0;
        for (int b = 0; b < 3; ++b)
            if (Visible(kStyleButtons[b])) visible = b, ++count;
        // Fatal, because with no visible button the index would still be -1 below.
        ASSERT_EQ(count, 1);
        EXPECT_EQ(visible, Game().choice.style);
        Tap(kStyleButtons[visible]);
        EXPECT_EQ(Game().choice.style, expected);
        Wait(0.6f);
    }
}

TEST_F(MenuTest, StoredStyleChoosesTheVisibleButton) {
    struct Case {
        int stored;
        int button;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        StoreStyle(c.stored);
        Open("Menu");
        EXPECT_EQ(Game().choice.style, c.stored);
        for (int b = 0; b < 3; ++b) EXPECT_EQ(Visible(kStyleButtons[b]), b == c.button) << kStyleButtons[b];
    }
}

TEST_F(MenuTest, EscapeQuitsOnlyFromTheMainPage) {
    struct Case {
        const char* name;
        const char* open;
        bool quits;
    } cases[] = {
        {"main page", nullptr, true},
        {"help page", "Menu/Canvas/PB_Help", false},
        {"progress panel", "Menu/Canvas/PB_Continue", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Stored for all cases, although only the progress panel needs it, since its button is
        // hidden without a slot.
        StoreSlot({0, kMarch7, 0, 0});
        Open("Menu");
        if (c.open) Tap(c.open);
        Escape();
        EXPECT_EQ(Engine::Get().QuitRequested(), c.quits);
    }
}

TEST_F(MenuTest, HelpPageIgnoresTapsInItsFirstSecond) {
    Open("Menu");
    // Measured while the main page is still in front, so that the later taps hit the place of the
    // play button with the help page over it.
    Rect play = ScreenRectOf("Menu/Canvas/PB_Play0");
    Vec2 overPlay{play.x + play.width / 2, play.y + play.height / 2};
    Tap("Menu/Canvas/PB_Help");
    ASSERT_TRUE(Visible(kHelpPage));
    Wait(0.5f);
    // Over a theme button, so this also shows the play button stays asleep behind the page.
    TapAt(overPlay);
    EXPECT_TRUE(Visible(kHelpPage));
    EXPECT_EQ(Menu()->MainPage, MenuScript::PAGE_HELP);
    // Together with the first wait this makes 1.1 seconds, just past the second in which the page
    // ignores taps.
    Wait(0.6f);
    TapAt(overPlay);
    EXPECT_FALSE(Visible(kHelpPage));
    EXPECT_EQ(Menu()->MainPage, MenuScript::PAGE_MAIN);
    // Neither tap may reach the play button, not even the one that closes the page.
    EXPECT_EQ(SceneLoads("LevelChallenge"), 0);
}

TEST_F(MenuTest, ReturnButtonClosesHelpAfterTheSameSecond) {
    Open("Menu");
    Tap("Menu/Canvas/PB_Help");
    Wait(0.5f);
    Tap("Menu/Canvas/Help/PB_Return");
    EXPECT_TRUE(Visible(kHelpPage));
    Wait(0.6f);
    Tap("Menu/Canvas/Help/PB_Return");
    EXPECT_FALSE(Visible(kHelpPage));
    EXPECT_EQ(Menu()->MainPage, MenuScript::PAGE_MAIN);
}

TEST_F(MenuTest, MenuStartRenewsTheSelectionButKeepsTheLastLevel) {
    // The stored style 2 differs from the 1 left in choice, so the result shows which of them
    // wins. The other values are likewise chosen to differ from what a fresh menu sets.
    StoreStyle(2);
    Game().choice.theme = 3;
    Game().choice.style = 1;
    Game().choice.slot = 2;
    Game().choice.newGameSlot = 1;
    Game().choice.level = 9;
    Game().olderScreens.page = 4;
    Game().olderScreens.level[1] = 5;
    Open("Menu");
    EXPECT_EQ(Game().choice.theme, 0);
    EXPECT_EQ(Game().choice.style, 2);
    EXPECT_EQ(Game().choice.slot, -1);
    // No slot is in use, so the next new game goes to slot 4.
    EXPECT_EQ(Game().choice.newGameSlot, 4);
    EXPECT_EQ(Game().choice.level, 9);
    EXPECT_EQ(Game().olderScreens.page, 0);
    EXPECT_EQ(Game().olderScreens.level[1], 0);
}

}  // namespace

namespace {

// The values in braces in the tests follow this order: show, reload, banner. The defaulted
// comparison lets a single check cover all three flags.
struct Requests {
    bool show, reload, banner;
    bool operator==(const Requests&) const = default;
};
Requests Raised() {
    return {Game().ads.showInterstitial, Game().ads.reloadInterstitial, Game().ads.reloadBanner};
}
// Opening the menu raises two of the flags itself. They are cleared before a tap so that the check
// afterwards sees only what followed from that tap.
void ClearRequests() {
    Game().ads.showInterstitial = Game().ads.reloadInterstitial = Game().ads.reloadBanner = false;
}

using MenuAdvertTest = MenuSceneTest;

TEST_F(MenuAdvertTest, MenuStartAsksForAFreshBannerAndInterstitial) {
    Open("Menu");
    EXPECT_EQ(Raised(), (Requests{false, true, true}));
}

TEST_F(MenuAdvertTest, NewGameAsksToShowTheInterstitialAndContinuingDoesNot) {
    StoreSlot({0, kMarch7, 1, 2});
    Open("Menu");
    ClearRequests();
    Tap("Menu/Canvas/PB_Continue");
    Wait(0.5f);
    Tap("Menu/Canvas/ProgressPanel/Panel/PbProgress0");
    EXPECT_EQ(unknownScenes, std::vector<std::string>{"MainGame1"});
    EXPECT_EQ(Raised(), (Requests{false, false, false}));

    // Continuing has already requested a play scene, so the new game is tried from a fresh start.
    SetUp();
    Open("Menu");
    ClearRequests();
    Tap("Menu/Canvas/PB_Play1");
    // The tap also opens the level selection, which asks for the interstitial on its own; neither
    // of the two may ask for a reload.
    EXPECT_EQ(Raised(), (Requests{true, false, false}));
}

TEST_F(MenuAdvertTest, LevelSelectionAsksToShowTheInterstitialWhenItOpens) {
    Open("LevelChallenge");
    EXPECT_TRUE(Game().ads.showInterstitial);
}

TEST_F(MenuAdvertTest, ChineseSystemGetsTheChineseTitleAndHelp) {
    struct Case {
        bool zh;
        const char* title;
        const char* help;
    } cases[] = {{false, "Menu/title_en", "Menu/help_en"}, {true, "Menu/title_zh", "Menu/help_zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zh);
        SetUp();
        // Must come before Open, as the menu picks its pictures on start.
        Game().chinese = c.zh;
        Open("Menu");
        EXPECT_EQ(Menu()->ChineseTexts, c.zh);
        auto sprite = [](const char* path) {
            GameObject* g = GameObject::Find(path);
            auto* image = g ? g->GetComponent<UiImage>() : nullptr;
            return image && image->sprite ? image->sprite->path : std::string("<none>");
        };
        EXPECT_EQ(sprite("Menu/Canvas/Title"), c.title);
        Tap("Menu/Canvas/PB_Help");
        EXPECT_EQ(sprite("Menu/Canvas/Help/Help"), c.help);
        EXPECT_EQ(Log::Contains("ChangeSpriteImage title_zh"), c.zh);
    }
}

}  // namespace
