#include "platform/Input.h"
#include "platform/Ui.h"
#include "startup/HouseAdvertView.h"
#include "state/GameState.h"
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
    static void Tap(GameObject* g) {
        Rect r = g->GetComponent<RectTransform>()->ScreenRect();
        float x = r.x + r.width / 2, y = r.y + r.height / 2;
        Input::PointerDown(x, y);
        Engine::Get().Frame(0.05f);
        Input::PointerUp(x, y);
        Engine::Get().Frame(0.05f);
    }
};

TEST_F(HouseAdvertViewTest, BannerAppearsAtTheBottomOnceLoadedAndGoesWhenClosed) {
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
    Game().ads.reloadBanner = true;
    Frames(5);
    GameObject* banner = GameObject::Find("HouseAdverts/Banner");
    ASSERT_NE(banner, nullptr);
    Rect r = banner->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, float(Device::screenWidth()));
    EXPECT_NE(banner->transform().Find("Picture")->gameObject()->GetComponent<UiImage>()->sprite, nullptr);
    EXPECT_NE(banner->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text, "");

    Game().ads.closeBanner = true;
    Frames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
}

TEST_F(HouseAdvertViewTest, CardCoversTheScreenAndItsCloseButtonClosesTheInterstitial) {
    // A scene canvas made after the start scene, with a button over the whole screen.
    GameObject* other = GameObject::Create("SceneCanvas");
    other->AddComponent<Canvas>();
    auto* rt = other->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {};
    int sceneClicks = 0;
    other->AddComponent<UiButton>()->AddListener([&] { ++sceneClicks; });

    Game().ads.reloadInterstitial = true;
    Frames(5);
    Game().ads.showInterstitial = true;
    Frames(2);
    ASSERT_TRUE(Ads::Service().IsShowing(AdKind::Interstitial));
    GameObject* card = GameObject::Find("HouseAdverts/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->transform().Find("Panel/Picture")->gameObject()->GetComponent<UiImage>()->sprite, nullptr);

    // Taps beside the close button do not reach the scene below.
    Tap(card->transform().Find("Backdrop")->gameObject());
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_TRUE(Ads::Service().IsShowing(AdKind::Interstitial));

    Tap(card->transform().Find("Panel/Close")->gameObject());
    EXPECT_FALSE(Ads::Service().IsShowing(AdKind::Interstitial));
    EXPECT_EQ(sceneClicks, 0);
    Frames(1);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
    // Used up once seen: another show needs another reload.
    Game().ads.showInterstitial = true;
    Frames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
}

TEST_F(HouseAdvertViewTest, EachAppearanceAdvertisesTheNextStyleOrTheme) {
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

}  // namespace
}  // namespace tessera::testing
