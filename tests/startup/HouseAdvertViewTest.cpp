#include "platform/Input.h"
#include "platform/Ui.h"
#include "scenes/MenuScenes.h"
#include "startup/HouseAdvertView.h"
#include "state/GameState.h"
#include "state/Texts.h"
#include "tests/startup/StartupFixture.h"

namespace tessera::testing {
namespace {

class HouseAdvertViewTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        StartScript* s = Boot();
        ASSERT_NE(s, nullptr);
        s->StartTime = 0;
        Engine::Get().Frame(0.05f);
    }
    static void Frames(int n) { Engine::Get().RunFrames(n, 0.05f); }
    static void TapAt(Vec2 p) {
        Input::PointerDown(p.x, p.y);
        Engine::Get().Frame(0.05f);
        Input::PointerUp(p.x, p.y);
        Engine::Get().Frame(0.05f);
    }
    static Vec2 Middle(GameObject* g) {
        Rect r = g->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static void Tap(GameObject* g) { TapAt(Middle(g)); }
    // A scene canvas over the whole screen with one button; it keeps room for a banner when asked.
    static GameObject* SceneCanvas(int* clicks, bool bannerRoom) {
        GameObject* other = GameObject::Create("SceneCanvas");
        auto* canvas = other->AddComponent<Canvas>();
        canvas->reserveBanner = bannerRoom;
        auto* rt = other->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        other->AddComponent<UiButton>()->AddListener([clicks] { ++*clicks; });
        return other;
    }
    static void ShowCard() {
        Game().ads.reloadInterstitial = true;
        Frames(5);
        Game().ads.showInterstitial = true;
        Frames(2);
    }
};

TEST_F(HouseAdvertViewTest, BannerAppearsAtTheBottomOnceLoadedAndGoesWhenClosed) {
    int clicks = 0;
    GameObject* scene = SceneCanvas(&clicks, true);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
    Game().ads.reloadBanner = true;
    Frames(5);
    GameObject* banner = GameObject::Find("HouseAdverts/Banner");
    ASSERT_NE(banner, nullptr);
    Rect r = banner->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, float(Device::screenWidth()));
    // The height the service reports, and the scene's canvas starts right above it.
    EXPECT_NEAR(r.height, Ads::Service().BannerHeight(), 0.5f);
    EXPECT_GT(r.height, 0);
    EXPECT_NEAR(scene->GetComponent<RectTransform>()->ScreenRect().y, r.height, 0.5f);
    EXPECT_NE(banner->transform().Find("Picture")->gameObject()->GetComponent<UiImage>()->sprite, nullptr);
    EXPECT_NE(banner->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text, "");

    Game().ads.closeBanner = true;
    Frames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
    EXPECT_EQ(scene->GetComponent<RectTransform>()->ScreenRect().y, 0);
}

TEST_F(HouseAdvertViewTest, BannerStaysAwayFromAScreenWithoutRoomForIt) {
    int clicks = 0;
    SceneCanvas(&clicks, false);
    Game().ads.reloadBanner = true;
    Frames(5);
    ASSERT_TRUE(Ads::Service().IsShowing(AdKind::Banner));
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
}

TEST_F(HouseAdvertViewTest, BannerAndCardScaleWithTheScreenAndTheCloseButtonStaysReachable) {
    struct Size {
        int w, h;
    } sizes[] = {{360, 640}, {720, 1280}, {1080, 2340}, {1280, 720}, {1920, 1080}, {2560, 1440}};
    int clicks = 0;
    SceneCanvas(&clicks, true);
    Game().ads.reloadBanner = true;
    Frames(5);
    ShowCard();
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Device::SetScreenSize(s.w, s.h);
        Frames(1);
        Rect screen(0, 0, float(s.w), float(s.h));
        auto inside = [&](Rect r) {
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height;
        };
        GameObject* close = GameObject::Find("HouseAdverts/Card/Panel/Close");
        ASSERT_NE(close, nullptr);
        Rect c = close->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(inside(c));
        EXPECT_GE(c.width, 48);
        EXPECT_GE(c.height, 48);
        Rect panel = GameObject::Find("HouseAdverts/Card/Panel")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(inside(panel));
        Rect caption = GameObject::Find("HouseAdverts/Banner/Text")->GetComponent<RectTransform>()->ScreenRect();
        Rect banner = GameObject::Find("HouseAdverts/Banner")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(caption.y, banner.y);
        EXPECT_LE(caption.y + caption.height, banner.y + banner.height);
        // Scaled like the scenes' canvases: a phone's banner is a strip, not a third of the screen.
        EXPECT_LE(banner.height, 0.1f * float(s.h));
    }
    Device::SetScreenSize(1080, 1920);
}

TEST_F(HouseAdvertViewTest, CardTakesEveryTapAndKeyUntilItsCloseButtonOrEscapeClosesIt) {
    // A scene canvas made after the start scene, with a button over the whole screen.
    int sceneClicks = 0;
    SceneCanvas(&sceneClicks, true);
    ShowCard();
    ASSERT_TRUE(Ads::Service().IsShowing(AdKind::Interstitial));
    GameObject* card = GameObject::Find("HouseAdverts/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->transform().Find("Panel/Picture")->gameObject()->GetComponent<UiImage>()->sprite, nullptr);

    // Taps beside the close button, on the panel or the backdrop, do not reach the scene below; nor does the raw
    // pointer that scripts read.
    bool scriptSawPress = false;
    Input::PointerDown(10, 10);
    Engine::Get().Frame(0.05f);
    scriptSawPress = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    Input::PointerUp(10, 10);
    Engine::Get().Frame(0.05f);
    EXPECT_FALSE(scriptSawPress);
    Tap(card->transform().Find("Panel")->gameObject());
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_TRUE(Ads::Service().IsShowing(AdKind::Interstitial));

    Tap(card->transform().Find("Panel/Close")->gameObject());
    EXPECT_FALSE(Ads::Service().IsShowing(AdKind::Interstitial));
    EXPECT_EQ(sceneClicks, 0);
    Frames(1);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
    // Once it has gone, the scene hears taps again.
    TapAt({10, 10});
    EXPECT_EQ(sceneClicks, 1);
    // Used up once seen: another show needs another reload.
    Game().ads.showInterstitial = true;
    Frames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));

    ShowCard();
    ASSERT_TRUE(GameObject::Find("HouseAdverts/Card"));
    Input::KeyPress(Key::Escape);
    Engine::Get().Frame(0.05f);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // the scene below never hears it
    EXPECT_FALSE(Ads::Service().IsShowing(AdKind::Interstitial));
    Frames(1);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
}

TEST_F(HouseAdvertViewTest, CardOverTheLevelGridKeepsItsTapsAndGoesWithTheScene) {
    // The player's way in: the menu's play button asks for the card as it opens the level grid. (The game registers
    // its scenes once per process; another suite may have left stand-ins.)
    RegisterMenuScenes();
    Engine::Get().LoadScene("Menu");
    Frames(20);
    ASSERT_EQ(Engine::Get().ActiveSceneName(), "Menu");
    ASSERT_TRUE(Ads::Service().IsLoaded(AdKind::Interstitial));
    Tap(GameObject::Find("Menu/Canvas/PB_Play0"));
    Frames(2);
    ASSERT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge");
    ASSERT_TRUE(GameObject::Find("HouseAdverts/Card")) << "the card came with the level grid";
    // Roots made after the card's (a scene loaded while it showed) come later in the list; the card is still drawn
    // over them, so it must still take their taps.
    Engine& engine = Engine::Get();
    engine.AddRoot(engine.TakeRoot(GameObject::Find("/Canvas")));
    // The level button under the card: drawn below it, so it does not take the tap.
    GameObject* level = GameObject::Find("Canvas/UiPanel/lvg_button4");
    ASSERT_NE(level, nullptr);
    TapAt(Middle(level));
    Frames(10);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge");
    EXPECT_EQ(unknownScenes, std::vector<std::string>{});
    EXPECT_TRUE(GameObject::Find("HouseAdverts/Card"));

    // Leaving the screen takes the card away: it does not follow into the next scene.
    Engine::Get().LoadScene("Menu");
    Frames(2);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "Menu");
    EXPECT_FALSE(Ads::Service().IsShowing(AdKind::Interstitial));
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
}

TEST_F(HouseAdvertViewTest, EachAppearanceAdvertisesTheNextStyleOrTheme) {
    int clicks = 0;
    SceneCanvas(&clicks, true);
    auto* view = GameObject::Find("HouseAdverts")->GetComponent<HouseAdvertView>();
    std::vector<std::string> sprites;
    for (int i = 0; i < 4; ++i) {
        Game().ads.reloadBanner = true;
        Frames(5);
        GameObject* banner = GameObject::Find("HouseAdverts/Banner");
        ASSERT_NE(banner, nullptr);
        sprites.push_back(banner->transform().Find("Picture")->gameObject()->GetComponent<UiImage>()->sprite->path);
        Game().ads.closeBanner = true;
        Frames(2);
    }
    std::vector<std::string> expected{"Ui/Buttons/style_mahjong", "Ui/Buttons/style_fruit", "Ui/Buttons/style_plant",
                                      "Ui/Buttons/style_mahjong"};
    EXPECT_EQ(sprites, expected);
    EXPECT_EQ(view->BannerPick, 0);
}

TEST_F(HouseAdvertViewTest, AdvertTextsFollowTheLanguage) {
    Game().chinese = true;
    int clicks = 0;
    SceneCanvas(&clicks, true);
    Game().ads.reloadBanner = true;
    Frames(5);
    ShowCard();
    EXPECT_EQ(GameObject::Find("HouseAdverts/Banner/Text")->GetComponent<UiText>()->text, Texts::BannerStyle[0].zh);
    EXPECT_EQ(GameObject::Find("HouseAdverts/Card/Panel/Text")->GetComponent<UiText>()->text, Texts::CardTheme[0].zh);
}

}  // namespace
}  // namespace tessera::testing
