// Both screens on the shapes of screen the game supports: every button on screen, large enough for a finger, none
// covering another, and the longest texts inside their boxes.

#include "tests/menu/MenuTestKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

// Measured in screen pixels after layout, so the same minimum holds on the narrowest and the
// widest screen.
constexpr float kMinButtonPx = 48;
// A generous average glyph width for the bundled sans font, in ems.
constexpr float kGlyphEm = 0.6f;

struct Screen {
    int w, h;
};
// Three portrait sizes and the same three turned to landscape.
constexpr Screen kScreens[] = {{1125, 2436}, {1080, 1920}, {1536, 2048}, {2048, 1536}, {1920, 1080}, {2436, 1125}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 100 and one starting at 100 pass.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MenuLayoutTest : public MenuSceneTest {
protected:
    // Visible buttons of the screen as it stands.
    static std::vector<std::pair<std::string, Rect>> Buttons() {
        // Names and rectangles are copied out, so the list stays usable after the scene changes.
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& root : Engine::Get().Roots()) {
            std::vector<UiButton*> buttons;
            root->GetComponentsInChildren(buttons);
            for (UiButton* b : buttons)
                out.push_back({b->gameObject()->name, b->gameObject()->GetComponent<RectTransform>()->ScreenRect()});
        }
        return out;
    }
    // Checks each button against the screen edges and the minimum size. With noOverlap it also
    // compares every pair once, since the inner loop starts behind the current button.
    static void ExpectUsable(const std::vector<std::pair<std::string, Rect>>& buttons, bool noOverlap) {
        Rect screen(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, r] = buttons[i];
            SCOPED_TRACE(name);
            EXPECT_GE(r.x, screen.x);
            EXPECT_GE(r.y, screen.y);
            EXPECT_LE(r.x + r.width, screen.width);
            EXPECT_LE(r.y + r.height, screen.height);
            EXPECT_GE(r.width, kMinButtonPx);
            EXPECT_GE(r.height, kMinButtonPx);
            if (!noOverlap) continue;
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(r, buttons[j].second)) << "covers " << buttons[j].first;
            }
        }
    }
    // The text's box holds the given text at its font size (both in the same canvas units).
    static void ExpectFits(GameObject* g, const std::string& longest) {
        // A fatal assertion leaves only this helper, so the calling test goes on to its next text.
        ASSERT_NE(g, nullptr);
        auto* t = g->GetComponent<UiText>();
        auto* rt = g->GetComponent<RectTransform>();
        // The length is counted in bytes, so the estimate suits plain ASCII texts. The 20
        // characters of the longest date need 20 * 0.6 = 12 times the font size as box width.
        EXPECT_LE(float(longest.size()) * kGlyphEm * float(t->fontSize), rt->sizeDelta.x) << g->name;
        EXPECT_LE(float(t->fontSize), rt->sizeDelta.y) << g->name;
    }
};

TEST_F(MenuLayoutTest, MenuPagesFitEveryScreen) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Called by hand on top of the call the test framework makes, so that each screen size
        // starts afresh and does not inherit slots or an open panel from the one before.
        SetUp();
        Device::SetScreenSize(s.w, s.h);
        // Fills all five slots, so the panel is tested at its fullest. Theme 3 and level 59 count
        // from zero and are listed as 4-60.
        for (int k = 0; k < 5; ++k) StoreSlot({k, {2024, 12, 31, 23, 59, 59}, 3, 59});
        Open("Menu");
        {
            SCOPED_TRACE("main page");
            ExpectUsable(Buttons(), true);
        }
        Tap("Menu/Canvas/PB_Continue");
        {
            SCOPED_TRACE("progress panel");
            // The main page's buttons may still be in this list behind the panel, and covering
            // those is no error. Only the panel's own buttons are therefore compared with each
            // other.
            auto all = Buttons();
            std::vector<std::pair<std::string, Rect>> panel;
            for (auto& b : all)
                if (b.first.rfind("PbProgress", 0) == 0 || b.first == "PB_Return") panel.push_back(b);
            // Five entries and the return button. The count also keeps the check from passing on
            // an empty list.
            EXPECT_EQ(panel.size(), 6u);
            ExpectUsable(panel, true);
        }
        Wait(0.5f);
        Tap("Menu/Canvas/ProgressPanel/Panel/PB_Return");
        Wait(0.5f);
        Tap("Menu/Canvas/PB_Help");
        {
            SCOPED_TRACE("help page");
            // The page picture is no button, so its vertical limits and its distance from the
            // return button are checked by hand. Its width is not limited here.
            Rect page = ScreenRectOf("Menu/Canvas/Help/Help");
            EXPECT_GE(page.y, 0);
            EXPECT_LE(page.y + page.height, float(s.h));
            Rect back = ScreenRectOf("Menu/Canvas/Help/PB_Return");
            EXPECT_FALSE(Overlap(page, back));
            // With a single button there is no pair to compare, so overlap checking is off.
            ExpectUsable({{"PB_Return", back}}, false);
        }
    }
}

TEST_F(MenuLayoutTest, LevelPagesFitEveryScreen) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        SetUp();
        Device::SetScreenSize(s.w, s.h);
        Open("LevelChallenge");
        auto buttons = Buttons();
        // A fixed count, so a button that is missing altogether fails here instead of escaping the
        // layout checks.
        EXPECT_EQ(buttons.size(), 19u);
        ExpectUsable(buttons, true);
    }
}

TEST_F(MenuLayoutTest, LongestTextsFitTheirBoxes) {
    Open("LevelChallenge");
    ExpectFits(GameObject::Find("Canvas/UiPanel/lvg_button0/lv_name"), "60");
    ExpectFits(GameObject::Find("Canvas/UiPanel/lvg_button0/lv_val"), "100:00(999)");
    // Starts over before the second scene. The slot has to be stored before Menu opens, because
    // the list is filled from the stored slots at that point.
    SetUp();
    StoreSlot({0, {2024, 12, 31, 23, 59, 59}, 3, 59});
    Open("Menu");
    Tap("Menu/Canvas/PB_Continue");
    const std::string entry = "Menu/Canvas/ProgressPanel/Panel/PbProgress0/";
    ExpectFits(GameObject::Find(entry + "NoText"), "5");
    ExpectFits(GameObject::Find(entry + "LevelText"), "Level: 4-60");
    ExpectFits(GameObject::Find(entry + "DateText"), "12-31-2299  23:59:59");
}

}  // namespace
