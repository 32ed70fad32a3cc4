/*
 * Drives the endless level list through its real scene: which items exist and where they stand,
 * how they are recycled as the content moves, how the page buttons slide it, and how a choice
 * reaches the play scene. The fixture opens the scene and keeps a pointer to the list and its item
 * size. Tests then move the content or click, and run frames before looking, since the list
 * catches up during a frame and not at the assignment. ItemText needs no scene and checks the
 * number and icon formats alone.
 */
#include "state/GameState.h"
#include "tests/menu/OlderScreensKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

class ScrollListTest : public OlderScreenTest {
protected:
    // The base set-up resets the engine, so it must come before Open. A missing list fails here,
    // and gtest then skips the test body, so the tests can use the pointer unchecked.
    void SetUp() override {
        OlderScreenTest::SetUp();
        Open(kLevelScrollScene);
        list = Script<InfiniteScroll>("Canvas/ScrollView/ScrollContent");
        ASSERT_NE(list, nullptr);
        s = list->ItemScale();
    }
    RectTransform& Content() { return *list->gameObject()->GetComponent<RectTransform>(); }
    // Texts of the item objects in list order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& item : list->m_itemList)
            out.push_back(item->gameObject()->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text);
        return out;
    }
    float ContentX() const { return InfiniteScroll::LocalPositionOf(list->ScrollContentObj.get()).x; }

    // Belongs to the scene opened in SetUp: once another scene is loaded it must not be used
    // again.
    InfiniteScroll* list = nullptr;
    float s = 0;
};

// Item n shows the number n + 1 at x = n * 140 with icon |n| + 1, so item -2 shows "-01" at -280
// with icon003. Even items are white, odd ones tinted.
TEST_F(ScrollListTest, AtRestNineItemsShowMinusTwoToSix) {
    EXPECT_EQ(s, 140);
    EXPECT_EQ(list->m_currentItemNo, -2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-01", "00", "01", "02", "03", "04", "05", "06", "07"}));
    const int kIcon[9] = {3, 2, 1, 2, 3, 4, 5, 6, 7};
    int n = -2;
    for (auto& item : list->m_itemList) {
        SCOPED_TRACE(n);
        EXPECT_EQ(item->anchoredPosition.x, s * float(n));
        auto* bg = item->gameObject()->GetComponent<UiImage>();
        EXPECT_EQ(bg->color, (n % 2 == 0 ? Color{1, 1, 1, 1} : Color{0.9f, 0.9f, 1, 1}));
        auto* icon = item->gameObject()->transform().Find("Button")->gameObject()->GetComponent<UiImage>();
        ASSERT_NE(icon->sprite, nullptr);
        EXPECT_EQ(icon->sprite->path, "icon00" + std::to_string(kIcon[n + 2]));
        ++n;
    }
    EXPECT_TRUE(Log::Contains("ScrollContentOrg (140.0, 0.0, 0.0)"));
}

// The first item is -2 minus the whole items moved: by = -2 puts the content at -280 and makes
// item 0 the first, showing "01". Half an item (-70) is not enough to recycle anything.
TEST_F(ScrollListTest, MovingByAnItemRecyclesOneEndToTheOther) {
    struct Case {
        const char* what;
        float by;  // in item sizes; negative moves the content forward
        int first;
        std::string firstText, lastText;
    } cases[] = {
        {"forward one", -1, -1, "00", "08"},
        {"forward half", -0.5f, -2, "-01", "07"},
        {"back one", 1, -3, "-02", "06"},
        {"forward two", -2, 0, "01", "09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from rest, so that its result does not depend on how far the case
        // before it moved the list.
        Content().anchoredPosition.x = 0;
        Frames(2);
        ASSERT_EQ(list->m_currentItemNo, -2);
        Content().anchoredPosition.x = c.by * s;
        // A single frame must do all the recycling, even when the content jumped by two items.
        Frames(1);
        auto texts = Texts();
        EXPECT_EQ(list->m_currentItemNo, c.first);
        EXPECT_EQ(texts.front(), c.firstText);
        EXPECT_EQ(texts.back(), c.lastText);
        // Whatever happened, the objects stay one item apart in list order.
        float x = list->m_itemList.front()->anchoredPosition.x;
        for (auto& item : list->m_itemList) {
            EXPECT_EQ(item->anchoredPosition.x, x);
            x += s;
        }
    }
    Content().anchoredPosition.x = 0;
    Frames(1);
    EXPECT_EQ(Texts().front(), "-01");
}

// A page is two items, 280 units. The nearest page changes between 153 and 154 (154 / 280 = 0.55):
// from 153 the page is 0 and right leads to 280, from 154 it is 1 and right leads to 560.
TEST_F(ScrollListTest, PageSlideEndsOnePageBeyondTheNearestPage) {
    struct Case {
        float from;
        bool right;
        float to;
    } cases[] = {{0, true, 280}, {153, true, 280}, {154, true, 560}, {0, false, -280}, {-153, false, -280}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        Content().anchoredPosition.x = c.from;
        c.right ? list->OnButtonRight() : list->OnButtonLeft();
        Frames(1);
        // The first seven frames cover the same distance whatever the start; the eighth sets the
        // exact target. From 153 the content is at about 412.07 after seven frames and at 280
        // after the eighth.
        EXPECT_NEAR(ContentX() - c.from, c.right ? 42.94f : -42.94f, 0.01f);
        Frames(6);
        EXPECT_NEAR(std::fabs(ContentX() - c.from), 259.07f, 0.01f);
        Frames(1);
        EXPECT_EQ(ContentX(), c.to);
        // More frames must not move it: the slide has ended.
        Frames(3);
        EXPECT_EQ(ContentX(), c.to);
    }
}

TEST_F(ScrollListTest, TwoClicksWithinASecondChooseTheFirst) {
    // Takes a position in the list, not an item number: the first item is -2, so index 4 is item
    // 2. Calling Click directly lets no frame pass between the two clicks.
    auto buttonOf = [&](int index) {
        auto it = list->m_itemList.begin();
        std::advance(it, index);
        return (*it)->gameObject()->transform().Find("Button")->gameObject()->GetComponent<UiButton>();
    };
    // Items 2 and 4, showing "03" and "05". The choice opens "MainGame" on the screen's next tick, so a second
    // click can only arrive before that one.
    buttonOf(4)->Click();
    EXPECT_EQ(Game().olderScreens.level[0], 2);
    buttonOf(6)->Click();
    EXPECT_EQ(Game().olderScreens.level[0], 2);
    EXPECT_EQ(CountLines("myButtonDelegatezzzz = 2"), 1);
    EXPECT_EQ(CountLines("myButtonDelegatezzzz = 4"), 1);
    EXPECT_EQ(CountLines("SelectItem 2"), 1);
    EXPECT_EQ(CountLines("SelectItem 4"), 0);
    Frames(1);
    EXPECT_EQ(SceneLoads(kMainGameScene), 1);
}

TEST_F(ScrollListTest, TappingAnEntryPlaysItsLevel) {
    auto it = list->m_itemList.begin();
    std::advance(it, 4);  // item 2, showing "03"
    Transform* button = (*it)->gameObject()->transform().Find("Button");
    Rect r = button->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    // The tap takes two frames, press and release, and the load of "MainGame" is already logged
    // when it returns.
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(Game().olderScreens.level[0], 2);
    EXPECT_EQ(SceneLoads(kMainGameScene), 1);
    Frames(1);  // "MainGame" hands the choice to the play scene
    EXPECT_EQ(Game().choice.level, 2);
    // The kit registers "MainGame0" as a scene that only records its name, so the name is looked
    // for in unknownScenes first and in the active scene otherwise.
    EXPECT_EQ(unknownScenes.empty() ? Scene() : unknownScenes.back(), "MainGame0");
}

TEST_F(ScrollListTest, HomeAndEscapeReturnToTheMenu) {
    Tap("Canvas/PB_Home");
    Frames(1);
    EXPECT_EQ(Scene(), kMenuScene);
    Open(kLevelScrollScene);
    Escape();
    EXPECT_EQ(Scene(), kMenuScene);
}

// The number is count + 1 with at least two digits after any sign. The icon is |count| % 10 + 1:
// 99 gives 10 and -11 gives 2. INT_MIN has no positive counterpart in an int, yet must still give
// 8 + 1 = 9.
TEST(ItemText, NumberAndIconFormats) {
    struct Case {
        int count;
        const char* text;
        const char* icon;
    } cases[] = {
        {-2, "-01", "icon003"}, {-1, "00", "icon002"},  {0, "01", "icon001"},    {8, "09", "icon009"},
        {9, "10", "icon010"},   {99, "100", "icon010"}, {-11, "-10", "icon002"}, {INT_MIN, "-2147483647", "icon009"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Item::NumberText(c.count), c.text);
        EXPECT_EQ(Item::IconPath(c.count), c.icon);
    }
}

}  // namespace

namespace {
// The title is cloned from a template made once per run; it still follows a language chosen since.
TEST_F(ScrollListTest, TitleSpeaksTheLanguageChosenSinceTheLastVisit) {
    // Looks the screen up at each call, because the second Open replaces the object found before.
    auto title = [] {
        auto* screen = GameObject::Find("Player")->GetComponent<LevelView4FixScript>();
        GameObject* t = screen ? screen->MenuNameObj.get() : nullptr;
        return t ? t->GetComponent<TextMesh>()->text : std::string("(none)");
    };
    Frames(2);
    EXPECT_EQ(title(), "Garden - level list");
    Game().chinese = true;
    Open(kLevelScrollScene);
    Frames(2);
    EXPECT_EQ(title(), "花园 - 关卡列表");
    // The EXPECT above does not end the test on a mismatch, so the language is put back either
    // way.
    Game().chinese = false;
}
}  // namespace
