// The HUD fits every screen from tall phones to wide desktops: nothing overlaps, texts fit, buttons are big enough.

#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

Rect RectOf(GameObject* g) {
    // The object must carry a RectTransform, as there is no null check. The result is in screen
    // pixels, so it can be compared with the screen size directly.
    return g->GetComponent<RectTransform>()->ScreenRect();
}
bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0
    // to 50 and one starting at 50 fail the test 50 < 50.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& r, float w, float h) {
    // Half a pixel of slack on each side absorbs the fractions that canvas scaling leaves in the
    // edges.
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}
// A generous estimate of a line's size in this font: digits and capitals are about 0.6 em wide.
bool TextFits(GameObject* g, const std::string& longest) {
    auto* t = g->GetComponent<UiText>();
    // The font size is in canvas units and the rectangle in screen pixels, hence the scale. At 40
    // px, "L4-60" needs 5 * 0.6 * 40 = 120 pixels of width and 48 of height.
    float px = float(t->fontSize) * CanvasScaleOf(g);
    Rect r = RectOf(g);
    return float(longest.size()) * 0.6f * px <= r.width && 1.2f * px <= r.height;
}

TEST_F(PlayTest, HudLayoutFitsEveryScreen) {
    const std::pair<int, int> sizes[] = {{1125, 2436}, {1080, 1920}, {720, 1280},
                                         {1920, 1080}, {2436, 1125}, {1280, 720}};
    // The longest each text can get: level 4-60, 1998 tiles, the clock's 24000 s limit, a best with 999999 wins.
    const std::pair<const char*, const char*> texts[] = {{"TextLevel", "L4-60"},
                                                         {"TextTiles", "1998 / 1998"},
                                                         {"TextTime", "399:59"},
                                                         {"TextBest", "399:59(999999)"},
                                                         {"Canvas/UiPanel/ButtonHint0/Text", "-1"},
                                                         {"FinalPanal/TextFinal", "399:59"},
                                                         {"Canvas/UiPanel/TextPairs", "Pairs 999"},
                                                         {"FinalPanal/TextRecord", "New best time!"}};
    for (auto [w, h] : sizes) {
        // SetUp puts the screen back to 1080x1920, so it has to come before the new size, and the
        // size before the scene is built.
        SetUp();
        Device::SetScreenSize(w, h);
        LoadFake();
        Frames(2);
        const std::string at = std::to_string(w) + "x" + std::to_string(h);

        std::vector<GameObject*> strip;
        Transform* panel = &GameObject::Find("Canvas/UiPanel")->transform();
        for (int i = 0; i < panel->childCount(); ++i) {
            GameObject* g = panel->GetChild(i)->gameObject();
            // rfind from position 0 is a prefix test, so DesGroupEn and DesGroupZh are both left
            // out. The messages hang below the strip and are checked separately.
            if (!g->activeSelf() || g->name == "PanelLimit" || g->name.rfind("DesGroup", 0) == 0) continue;
            strip.push_back(g);
        }
        // This lower bound keeps the loops below from passing on a strip that has hardly any
        // elements.
        ASSERT_GE(strip.size(), 10u) << at;
        for (size_t i = 0; i < strip.size(); ++i) {
            Rect a = RectOf(strip[i]);
            EXPECT_TRUE(Inside(a, float(w), float(h))) << at << " " << strip[i]->name;
            // Starting at i + 1 compares each pair once and no element with itself.
            for (size_t j = i + 1; j < strip.size(); ++j)
                EXPECT_FALSE(Overlap(a, RectOf(strip[j]))) << at << " " << strip[i]->name << " / " << strip[j]->name;
            if (strip[i]->GetComponent<UiButton>()) {
                // The 48 is in real screen pixels after canvas scaling, so the smallest screens
                // are the hard cases.
                EXPECT_GE(a.width, 48) << at << " " << strip[i]->name;
                EXPECT_GE(a.height, 48) << at << " " << strip[i]->name;
            }
        }
        // The strip lies above the pick limit; the messages below it stay on screen.
        EXPECT_NEAR(play->HudEdge.y, RectOf(panel->gameObject()).y, 0.5f) << at;
        EXPECT_TRUE(Inside(RectOf(GameObject::Find("Canvas/UiPanel/DesGroupEn")), float(w), float(h))) << at;

        // The dialog is switched on directly, as its layout can be measured without playing a
        // level to its end.
        play->FinalDialogObject->SetActive(true);
        Rect fin = RectOf(play->FinalDialogObject.get());
        EXPECT_TRUE(Inside(fin, float(w), float(h))) << at;
        for (const char* b : {"FinalPanal/ButtonAgain", "FinalPanal/ButtonNext", "FinalPanal/ButtonExit"}) {
            Rect r = RectOf(GameObject::Find(b));
            EXPECT_GE(std::min(r.width, r.height), 48) << at << " " << b;
            // Subtracting the dialog's corner puts the button into the dialog's own coordinates,
            // so Inside can test it against the dialog's size: a button at x 130 in a dialog at x
            // 100 becomes 30.
            EXPECT_TRUE(Overlap(r, fin) &&
                        Inside(Rect(r.x - fin.x, r.y - fin.y, r.width, r.height), fin.width, fin.height))
                << at << " " << b;
        }
        EXPECT_FALSE(Overlap(RectOf(GameObject::Find("FinalPanal/ButtonAgain")),
                             RectOf(GameObject::Find("FinalPanal/ButtonNext"))));
        EXPECT_FALSE(Overlap(RectOf(GameObject::Find("FinalPanal/ButtonNext")),
                             RectOf(GameObject::Find("FinalPanal/ButtonExit"))));
        EXPECT_FALSE(Overlap(RectOf(GameObject::Find("FinalPanal/TextRecord")),
                             RectOf(GameObject::Find("FinalPanal/ButtonNext"))));
        // This comes last because the final dialog's texts are laid out by then. The widest entry,
        // "399:59(999999)", has 14 characters and so needs 8.4 times the font's pixel size.
        for (auto [path, longest] : texts) EXPECT_TRUE(TextFits(GameObject::Find(path), longest)) << at << " " << path;
    }
}

}  // namespace
}  // namespace tessera::testing
