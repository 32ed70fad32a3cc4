// Every scene at the window sizes players use, in both languages, with and without the house adverts: every control
// on screen and clear of the banner, none covering another, large enough for a finger at 720 x 1280, and every
// text inside its box without being cut.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Ads.h"
#include "platform/Physics.h"
#include "platform/TextLayout.h"
#include "scenes/PlayScenes.h"
#include "scenes/StartScene.h"
#include "startup/HouseAdvertView.h"
#include "startup/StartScript.h"
#include "tests/menu/OlderScreensKit.h"

using namespace tessera;
using namespace tessera::testing;

namespace {

constexpr float kMinButtonPx = 48;
// The smallest font size, after fitting, for texts below an OlderScreens object. Unlike the button
// minimum it holds at every window size.
constexpr float kMinOlderScreensPx = 14;

struct Size {
    int w, h;
};
// The button minimum is checked at 720 x 1280 alone, so taking that entry out would silently drop
// the check.
constexpr Size kSizes[] = {{360, 640},   {720, 1280},  {1080, 2340}, {1280, 720},  {1920, 1080},
                           {2560, 1440}, {1125, 2436}, {1536, 2048}, {2048, 1536}, {2436, 1125}};

// A control's place in screen pixels with the origin at the bottom left, whichever of the three
// sources in Controls it came from.
struct Control {
    std::string name;
    Rect r;
};

// Shared edges do not count: a box ending at x = 10 and one starting at 10 are clear of each
// other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half a pixel of slack on each side absorbs rounding from canvas scaling.
bool Inside(const Rect& r, float w, float h) {
    const float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.x + r.width <= w + e && r.y + r.height <= h + e;
}
// Builds the name from the root down without a leading slash, as in "Menu/Canvas/PB_Help".
std::string Path(GameObject* g) {
    std::string p = g->name;
    for (Transform* t = g->transform().parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}
// Compares the name of the topmost ancestor alone, so an object of that name further down the tree
// does not match.
bool Under(GameObject* g, const char* rootName) {
    Transform* t = &g->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->name == rootName;
}

// Cuts r to the scroll views g lies in; false when nothing of it shows.
bool Clip(GameObject* g, Rect& r) {
    // The walk starts at the parent and goes on to the root, so nested views cut one after
    // another. A button from y = 450 to 550 in a view from 100 to 500 keeps 450 to 500.
    for (Transform* t = g->transform().parent(); t; t = t->parent())
        if (auto* sr = t->gameObject()->GetComponent<ScrollRect>()) {
            Rect v = t->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
            float x1 = std::min(r.x + r.width, v.x + v.width), y1 = std::min(r.y + r.height, v.y + v.height);
            if (x1 <= x0 || y1 <= y0) return false;
            r = Rect(x0, y0, x1 - x0, y1 - y0);
            (void)sr;
        }
    return true;
}

class LayoutTest : public OlderScreenTest {
protected:
    // The ad service and the system language are set through static calls, so they are put back
    // here before the next test can meet them.
    void TearDown() override {
        Ads::SetService(nullptr);
        Device::SetSystemLanguage("English");
        OlderScreenTest::TearDown();
    }

    // A fresh run at this size and language; with adverts, the start scene's scheduler and house view are up and a
    // banner shows.
    void Begin(Size s, bool chinese, bool ads) {
        // The order matters: SetUp comes first because it starts the run afresh, and the size,
        // language and ad service must be in place before the start scene loads.
        SetUp();
        RegisterStartScene();
        RegisterPlayScenes();
        Device::SetScreenSize(s.w, s.h);
        // The start scene takes the language from the system, as on a phone.
        Device::SetSystemLanguage(chinese ? "ChineseSimplified" : "English");
        Ads::SetService(ads ? MakeLocalAdService(0.05f) : MakeNoAdService());
        ASSERT_TRUE(Engine::Get().LoadSceneNow(kStartScene));
        Frames(1);
        if (auto* start = GameObject::Find("StartScript")->GetComponent<StartScript>()) start->StartTime = -1;
        // Asks for a banner, and the wait gives it time to appear before the first Check looks for
        // it.
        Game().ads.reloadBanner = true;
        Wait(0.5f);
    }
    // Opens a scene the way the player sees it: a card that the scene asked for is closed first.
    void OpenScene(const std::string& scene, float settle = 0.6f) {
        Open(scene);
        Wait(settle);
        CloseCard();
    }
    void CloseCard() {
        // Without adverts there is no HouseAdverts object and so no card to close. The two frames
        // run in either case.
        if (GameObject* v = GameObject::Find("HouseAdverts")) v->GetComponent<HouseAdvertView>()->CloseCard();
        Frames(2);
    }

    // Gathers the pressable controls from three sources: canvas buttons, immediate GUI buttons and
    // the walls' colliders. All are turned into one coordinate system so that Check can compare
    // any pair.
    static std::vector<Control> Controls() {
        std::vector<Control> out;
        float sh = float(Device::screenHeight());
        // Canvas buttons that a press at their middle reaches.
        for (const CanvasRoot& c : CanvasesInDrawOrder()) {
            std::vector<UiButton*> buttons;
            c.object->GetComponentsInChildren(buttons);
            for (UiButton* b : buttons) {
                GameObject* g = b->gameObject();
                if (!g->activeInHierarchy() || Under(g, "HouseAdverts")) continue;
                Rect r = g->GetComponent<RectTransform>()->ScreenRect();
                // Inside a scroll view only what the view shows counts.
                if (!Clip(g, r)) continue;
                // The middle is that of the visible part, after clipping. The topmost object there
                // may be a label or picture inside the button, so the loop climbs to the nearest
                // button. If that is another one, or there is none, this button is covered and is
                // left out.
                GameObject* hit = EventSystem::ObjectAt({r.x + r.width / 2, r.y + r.height / 2});
                while (hit && !hit->GetComponent<UiButton>())
                    hit = hit->transform().parent() ? hit->transform().parent()->gameObject() : nullptr;
                if (hit == g) out.push_back({Path(g), r});
            }
        }
        // Buttons of the immediate GUI pass (origin top left).
        for (const GuiCommand& c : Gui::Commands())
            if (c.kind == GuiCommand::Kind::Button)
                out.push_back(
                    {"GUI button", Rect(c.rect.x, sh - c.rect.y - c.rect.height, c.rect.width, c.rect.height)});
        // The walls' cloned controls, as the main camera shows their touch boxes.
        if (Camera* cam = Camera::main())
            for (BoxCollider* box : Engine::Get().Colliders()) {
                GameObject* g = box->gameObject();
                if (!g->activeInHierarchy() || g->name.rfind("pblv_", 0) != 0) continue;
                Vec3 p = g->transform().position();
                // Two opposite corners of the touch box are projected to pixels. Taking the
                // minimum and the absolute difference gives a valid rectangle whichever corner
                // lands lower or further left.
                Vec3 a = cam->WorldToScreenPoint(p - Vec3{box->size().x / 2, box->size().y / 2, 0});
                Vec3 b = cam->WorldToScreenPoint(p + Vec3{box->size().x / 2, box->size().y / 2, 0});
                Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
                // A clone the screen keeps out of its camera's view is no control of it.
                Rect screen(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
                // A clone that is partly in view is kept, so that Check can report it as partly
                // off-screen.
                if (Overlap(r, screen)) out.push_back({g->name, r});
            }
        return out;
    }
    // Empty texts are left out, as they have nothing to fit. Texts of the house adverts stay in,
    // unlike their buttons.
    static std::vector<UiText*> Texts() {
        std::vector<UiText*> out;
        for (const CanvasRoot& c : CanvasesInDrawOrder()) {
            std::vector<UiText*> texts;
            c.object->GetComponentsInChildren(texts);
            for (UiText* t : texts)
                if (t->gameObject()->activeInHierarchy() && !t->text.empty()) out.push_back(t);
        }
        return out;
    }
    // Multiplies the y scales from the text up to the nearest canvas, then that canvas's scale
    // factor, and stops there. A font size of 20 under a panel scaled 1.35 on a canvas with factor
    // 2 gives 54 px.
    static float DrawnPx(UiText* t) {
        float scale = 1;
        for (Transform* p = &t->gameObject()->transform(); p; p = p->parent()) {
            if (auto* canvas = p->gameObject()->GetComponent<Canvas>()) {
                scale *= canvas->scaleFactor;
                break;
            }
            scale *= p->localScale().y;
        }
        return float(t->fontSize) * scale;
    }

    // The name in what labels failures and also decides a rule: "Start" is the one page that may
    // have no controls.
    void Check(const std::string& what, Size s) {
        SCOPED_TRACE(what);
        float w = float(s.w), h = float(s.h);
        GameObject* bannerObj = GameObject::Find("HouseAdverts/Banner");
        Rect banner = bannerObj ? bannerObj->GetComponent<RectTransform>()->ScreenRect() : Rect(0, 0, 0, 0);
        std::vector<Control> controls = Controls();
        if (what != "Start") {
            EXPECT_FALSE(controls.empty()) << "nothing to press";
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(Inside(c.r, w, h)) << "partly off-screen";
            if (s.w == 720 && s.h == 1280) {
                EXPECT_GE(c.r.width, kMinButtonPx);
                EXPECT_GE(c.r.height, kMinButtonPx);
            }
            if (bannerObj) {
                EXPECT_FALSE(Overlap(c.r, banner)) << "under the banner";
            }
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(c.r, controls[j].r)) << "covers " << controls[j].name;
        }
        for (UiText* t : Texts()) {
            GameObject* g = t->gameObject();
            SCOPED_TRACE(Path(g) + " \"" + t->text + "\"");
            Rect box = g->GetComponent<RectTransform>()->ScreenRect();
            Rect shown = box;
            if (!Clip(g, shown)) continue;
            EXPECT_TRUE(Inside(shown, w, h)) << "partly off-screen";
            // The banner's own text lies on the banner, so the adverts are exempt.
            if (bannerObj && !Under(g, "HouseAdverts")) {
                EXPECT_FALSE(Overlap(box, banner)) << "under the banner";
            }
            float px = DrawnPx(t);
            // Fitting uses the full box, not the part a scroll view shows, because scrolling hides
            // text without shrinking it.
            FittedText fitted = t->Fitted(px, box);
            EXPECT_EQ(fitted.text, t->text) << "cut to fit at " << fitted.px << " px";
            EXPECT_LE(TextWidth(fitted.text, float(fitted.px)), box.width + 0.5f);
            EXPECT_LE(float(fitted.px), box.height + 0.5f);
            // Digits and punctuation pass, so a time such as "12:34" is fine in Chinese. The cast
            // to unsigned char is needed because isalpha is undefined for the negative values that
            // bytes of Chinese text can have.
            if (Game().chinese) {
                bool latin =
                    std::any_of(t->text.begin(), t->text.end(), [](char c) { return std::isalpha((unsigned char)c); });
                EXPECT_FALSE(latin) << "English left in Chinese";
            }
            std::u32string missing;
            EXPECT_TRUE(FontHasGlyphs(t->text, &missing)) << missing.size() << " characters without a glyph";
            if (Path(g).find("/OlderScreens/") != std::string::npos) {
                EXPECT_GE(float(fitted.px), kMinOlderScreensPx);
            }
        }
    }

    // Every scene of the game as the player opens it.
    void CheckAllScenes(Size s) {
        // The steps build on one another: the start scene is still open from Begin, and the menu
        // has to be seen without saved games before the slots below are stored.
        Check("Start", s);
        OpenScene("Menu");
        Check("Menu without a saved game", s);
        for (int k = 0; k < 4; ++k) StoreSlot({k, {2024, 12, 31, 23, 59, 59}, 3, 59});
        // A damaged slot and damaged records show within their boxes too.
        const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
        StoreSlot({4, {2299, small, big, big, small, big}, big, small});
        StoreRecord(0, 0, 3.4e38f, big);
        StoreRecord(0, 2, 6000.5f, 999);
        StoreRecord(0, 1, 83.4f, 3);
        // Opened again so that the menu is built with the slots and records just stored.
        OpenScene("Menu");
        Check("Menu with saved games", s);
        Tap("Menu/Canvas/PB_Help");
        Check("help page", s);
        Wait(1.1f);
        Tap("Menu/Canvas/Help/PB_Return");
        Wait(0.4f);
        Tap("Menu/Canvas/PB_Continue");
        Check("slots panel", s);
        OpenScene("LevelChallenge");
        Check("LevelChallenge", s);
        for (const char* scene :
             {kLevelScrollScene, kLevelCubeWallScene, kLevelCubeSingleScene, kLevelCubeRandomScene}) {
            OpenScene(scene);
            Check(scene, s);
        }
        // The play scene gets four seconds to settle instead of the usual 0.6.
        OpenScene("MainGame0", 4.0f);
        Check("play scene", s);
        GameObject* final = GameObject::Find("/Canvas")->transform().Find("FinalPanal")->gameObject();
        // Switched on by hand, so the panel can be measured without playing a level to its end.
        final->SetActive(true);
        // Texts passes over empty strings, so a time is written here to make sure this box is
        // measured.
        if (GameObject* t = GameObject::Find("/Canvas/FinalPanal/TextFinal")) t->GetComponent<UiText>()->text = "12:34";
        Frames(1);
        Check("final panel", s);
    }
};

// Ten sizes, two languages and two advert settings make 40 runs through all the scenes.
TEST_F(LayoutTest, EverySceneFitsEverySizeInBothLanguagesWithAndWithoutAdverts) {
    for (const Size& s : kSizes)
        for (bool chinese : {false, true})
            for (bool ads : {false, true}) {
                SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (chinese ? " zh" : " en") +
                             (ads ? " adverts" : " no adverts"));
                Begin(s, chinese, ads);
                // Had the language not been taken over, the check for leftover English would be
                // skipped or would fail for the wrong reason.
                ASSERT_EQ(Game().chinese, chinese);
                CheckAllScenes(s);
                if (HasFailure()) return;  // one size's failures are enough to read
            }
}

}  // namespace
