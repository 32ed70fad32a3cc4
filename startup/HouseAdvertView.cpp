#include "startup/HouseAdvertView.h"

#include <string>

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

namespace tessera {

namespace {
struct HousePicture {
    const char* sprite;
    const char* text;
};
const HousePicture kStyleBanners[] = {
    {"Ui/Buttons/style_mahjong", "Tessera: classic mahjong tiles"},
    {"Ui/Buttons/style_fruit", "Tessera: match the fruit tiles"},
    {"Ui/Buttons/style_plant", "Tessera: match the plant tiles"},
};
const HousePicture kThemeCards[] = {
    {"Ui/Buttons/play_theme0", "45 levels in the first scenery"},
    {"Ui/Buttons/play_theme1", "60 levels in the second scenery"},
    {"Ui/Buttons/play_theme2", "60 levels in the third scenery"},
    {"Ui/Buttons/play_theme3", "60 levels in the fourth scenery"},
};

RectTransform* Place(GameObject* g, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

UiImage* Picture(GameObject* g, const char* sprite) {
    auto* img = g->AddComponent<UiImage>();
    img->sprite = Resources::LoadSprite(sprite);
    img->raycastTarget = false;
    return img;
}

UiText* Caption(GameObject* g, int size) {
    auto* t = g->AddComponent<UiText>();
    t->fontSize = size;
    return t;
}
}  // namespace

void HouseAdvertView::Awake() {
    GameObject* root = gameObject();
    root->SetKeepAcrossLoads();
    root->AddComponent<Canvas>()->sortingOrder = 100;
    Place(root, {0, 0}, {1, 1}, {}, {});

    GameObject* banner = GameObject::Create("Banner", &root->transform());
    Place(banner, {0, 0}, {1, 0}, {0, 90}, {0, 180});
    Picture(banner, "Ui/Panels/panel_hud");
    GameObject* bannerPicture = GameObject::Create("Picture", &banner->transform());
    Place(bannerPicture, {0, 0.5f}, {0, 0.5f}, {110, 0}, {150, 150});
    Picture(bannerPicture, kStyleBanners[0].sprite);
    GameObject* bannerText = GameObject::Create("Text", &banner->transform());
    Place(bannerText, {0, 0}, {1, 1}, {90, 0}, {-220, 0});
    UiText* bannerCaption = Caption(bannerText, 40);
    bannerCaption->alignment = TextAnchor::MiddleLeft;
    bannerCaption->color = {0.98f, 0.95f, 0.86f, 1};  // light on the dark banner strip
    banner->SetActive(false);
    Banner = banner;

    GameObject* card = GameObject::Create("Card", &root->transform());
    Place(card, {0, 0}, {1, 1}, {}, {});
    // The dimmed backdrop takes the taps meant for the screen below.
    GameObject* backdrop = GameObject::Create("Backdrop", &card->transform());
    Place(backdrop, {0, 0}, {1, 1}, {}, {});
    backdrop->AddComponent<UiImage>()->color = {0, 0, 0, 0.7f};
    backdrop->AddComponent<UiButton>();
    GameObject* panel = GameObject::Create("Panel", &card->transform());
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {820, 900});
    Picture(panel, "Ui/Panels/panel");
    GameObject* cardPicture = GameObject::Create("Picture", &panel->transform());
    Place(cardPicture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {640, 400});
    Picture(cardPicture, kThemeCards[0].sprite);
    GameObject* cardText = GameObject::Create("Text", &panel->transform());
    Place(cardText, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -240}, {700, 120});
    Caption(cardText, 44);
    GameObject* close = GameObject::Create("Close", &panel->transform());
    Place(close, {1, 1}, {1, 1}, {-70, -70}, {110, 110});
    Picture(close, "Ui/Buttons/exit")->raycastTarget = true;
    Ref<HouseAdvertView> self(this);
    close->AddComponent<UiButton>()->AddListener([self] {
        if (self) self->CloseCard();
    });
    card->SetActive(false);
    Card = card;
}

void HouseAdvertView::LateUpdate() {
    // Only the offline service is drawn here; any other service brings its own pictures.
    AdService& ads = Ads::Service();
    bool house = ads.Name() == "local";
    ShowBanner(house && ads.IsShowing(AdKind::Banner));
    ShowCard(house && (ads.IsShowing(AdKind::Interstitial) || ads.IsShowing(AdKind::Rewarded)));
}

void HouseAdvertView::CloseCard() {
    AdService& ads = Ads::Service();
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded})
        if (ads.IsShowing(k)) ads.Close(k);
}

void HouseAdvertView::ShowBanner(bool on) {
    GameObject* banner = Banner.get();
    if (!banner || banner->activeSelf() == on) return;
    if (on) {
        BannerPick = (BannerPick + 1) % 3;
        const HousePicture& pick = kStyleBanners[BannerPick];
        banner->transform().Find("Picture")->gameObject()->GetComponent<UiImage>()->sprite =
            Resources::LoadSprite(pick.sprite);
        banner->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text = pick.text;
    }
    banner->SetActive(on);
}

void HouseAdvertView::ShowCard(bool on) {
    GameObject* card = Card.get();
    if (!card || card->activeSelf() == on) return;
    if (on) {
        CardPick = (CardPick + 1) % 4;
        const HousePicture& pick = kThemeCards[CardPick];
        card->transform().Find("Panel/Picture")->gameObject()->GetComponent<UiImage>()->sprite =
            Resources::LoadSprite(pick.sprite);
        card->transform().Find("Panel/Text")->gameObject()->GetComponent<UiText>()->text = pick.text;
        // Canvases are hit-tested in the order of their roots: move the card's tree last so its buttons win.
        GameObject* root = gameObject();
        if (!root->transform().parent()) {
            Engine& engine = Engine::Get();
            if (auto held = engine.TakeRoot(root)) engine.AddRoot(std::move(held));
        }
    }
    card->SetActive(on);
}

}  // namespace tessera
