/*
 * Draws the pictures of the ad service named "local": a banner strip at the bottom and a card over
 * the whole screen. Awake builds both once, hidden, under a root that is kept across scene loads.
 * LateUpdate then asks the service what is showing and switches banner and card to match. The
 * service holds the truth: CloseCard just tells it to close, and the card disappears when
 * LateUpdate next asks. Update closes a card that a scene load has left behind.
 */
#include "startup/HouseAdvertView.h"

#include <algorithm>
#include <string>

#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "state/Texts.h"

namespace tessera {

namespace {
// text is a reference into Texts, so those entries must live as long as the tables below. The
// words themselves are fetched when a picture is shown.
struct HousePicture {
    const char* sprite;
    const Words& text;
};
// ShowBanner wraps its index at 3, so a change in the number of entries must be made there too.
const HousePicture kStyleBanners[] = {
    {"Ui/Buttons/style_mahjong", Texts::BannerStyle[0]},
    {"Ui/Buttons/style_fruit", Texts::BannerStyle[1]},
    {"Ui/Buttons/style_plant", Texts::BannerStyle[2]},
};
// ShowCard wraps its index at 4, the number of entries here.
const HousePicture kThemeCards[] = {
    {"Ui/Buttons/play_theme0", Texts::CardTheme[0]},
    {"Ui/Buttons/play_theme1", Texts::CardTheme[1]},
    {"Ui/Buttons/play_theme2", Texts::CardTheme[2]},
    {"Ui/Buttons/play_theme3", Texts::CardTheme[3]},
};
constexpr float kRefWidth = 1080, kRefHeight = 1920;
constexpr float kMinTouchPx = 48;

// The smaller ratio lets the whole 1080 x 1920 layout fit: a 1440 x 1920 screen gives min(1.33, 1)
// = 1. A screen size of 0 gives 1, which keeps the divisions in Fit finite.
float FitScale() {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    float s = std::min(w / kRefWidth, h / kRefHeight);
    return s > 0 ? s : 1.0f;
}

// Whether the scene on screen keeps the bottom strip free for a banner.
bool SceneHasBannerRoom(const GameObject* self) {
    // This view's own canvas is left out; one other canvas that reserves the strip is enough.
    for (const CanvasRoot& c : CanvasesInDrawOrder())
        if (c.object != self && c.canvas->reserveBanner) return true;
    return false;
}

// Where the two anchors are equal, size is the plain size. Where they span the parent, it is added
// to the span, so -200 means 200 narrower.
RectTransform* Place(GameObject* g, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Pictures let taps through by default; the banner strip and the close button turn raycastTarget
// on again after this call.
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
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = Canvas::kOverGuiOrder;
    // The callbacks hold this Ref and test it before use, so one that fires after the view is gone
    // does nothing.
    Ref<HouseAdvertView> self(this);
    canvas->onBack = [self] {
        if (self) self->CloseCard();
    };
    Place(root, {0, 0}, {1, 1}, {}, {});

    // Sized by Fit to the height the service reports; the picture is a square at its left end.
    GameObject* banner = GameObject::Create("Banner", &root->transform());
    Place(banner, {0, 0}, {1, 0}, {0, 75}, {0, 150});
    Picture(banner, "Ui/Panels/panel_hud")->raycastTarget = true;  // a tap on the banner is the banner's
    GameObject* bannerPicture = GameObject::Create("Picture", &banner->transform());
    Place(bannerPicture, {0, 0.5f}, {0, 0.5f}, {85, 0}, {126, 126});
    Picture(bannerPicture, kStyleBanners[0].sprite);
    GameObject* bannerText = GameObject::Create("Text", &banner->transform());
    Place(bannerText, {0, 0}, {1, 1}, {80, 0}, {-200, -20});
    UiText* bannerCaption = Caption(bannerText, 46);
    bannerCaption->alignment = TextAnchor::MiddleLeft;
    bannerCaption->color = {0.98f, 0.95f, 0.86f, 1};  // light on the dark banner strip
    // Starting hidden matters: ShowBanner does nothing unless the state changes, so the first show
    // is what picks a picture.
    banner->SetActive(false);
    Banner = banner;

    GameObject* card = GameObject::Create("Card", &root->transform());
    Place(card, {0, 0}, {1, 1}, {}, {});
    // The dimmed backdrop takes the taps meant for the screen below.
    GameObject* backdrop = GameObject::Create("Backdrop", &card->transform());
    Place(backdrop, {0, 0}, {1, 1}, {}, {});
    backdrop->AddComponent<UiImage>()->color = {0, 0, 0, 0.7f};
    // The button has no listener, so a tap beside the panel is swallowed without closing the card.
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
    close->AddComponent<UiButton>()->AddListener([self] {
        if (self) self->CloseCard();
    });
    card->SetActive(false);
    Card = card;
    // Comes last because Fit finds its parts through Banner and Card, which must be set and have
    // their children by then.
    Fit();
}

// In canvas units: at least 120, and never under 52 pixels on the screen. At scale 0.25 that is 52
// / 0.25 = 208; at scale 1 the 120 wins.
float HouseAdvertView::CloseButtonEdge(float canvasScale) {
    return std::max(120.0f, (kMinTouchPx + 4) / (canvasScale > 0 ? canvasScale : 1.0f));
}

void HouseAdvertView::Fit() {
    float scale = FitScale();
    GameObject* root = gameObject();
    root->GetComponent<Canvas>()->scaleFactor = scale;
    if (GameObject* banner = Banner.get()) {
        // The service's figure, in canvas units.
        float px = Ads::Service().BannerHeight();
        // A banner of 100 pixels at scale 0.5 is 200 units high. A height of 0 or less falls back
        // to 150.
        float h = px > 0 ? px / scale : 150.0f;
        auto* rt = banner->GetComponent<RectTransform>();
        rt->anchoredPosition = {0, h / 2};
        rt->sizeDelta = {0, h};
        // The picture takes 84% of the height. With h = 150 the side is 126 and its centre lies at
        // 12 + 63 + 10 = 85, the values Awake starts with.
        float side = h * 0.84f;
        // Children are found by the names Awake gave them, so a rename has to be made in both
        // places.
        auto* picture = banner->transform().Find("Picture")->gameObject()->GetComponent<RectTransform>();
        picture->anchoredPosition = {h * 0.08f + side / 2 + 10, 0};
        picture->sizeDelta = {side, side};
        auto* text = banner->transform().Find("Text")->gameObject()->GetComponent<RectTransform>();
        float left = h * 0.08f + side + 40;
        // Leaves the text a margin of left on one side and 30 on the other. With h = 150, left is
        // 178: the width shrinks by 208 and the centre moves 74 to the right.
        text->anchoredPosition = {(left - 30) / 2, 0};
        text->sizeDelta = {-(left + 30), -h * 0.1f};
        banner->transform().Find("Text")->gameObject()->GetComponent<UiText>()->fontSize = int(std::lround(h * 0.31f));
    }
    if (GameObject* card = Card.get()) {
        float edge = CloseButtonEdge(scale);
        auto* close = card->transform().Find("Panel/Close")->gameObject()->GetComponent<RectTransform>();
        // Keeps the button 15 units inside the panel's corner at any size: an edge of 120 puts its
        // centre at -75.
        close->anchoredPosition = {-edge / 2 - 15, -edge / 2 - 15};
        close->sizeDelta = {edge, edge};
    }
}

// For a card raised in frame 100, a new scene seen by frame 101 is adopted as its own; one seen
// from frame 102 on closes it.
void HouseAdvertView::Update() {
    // A card belongs to the moment it appeared: a scene load takes it away, as it does the scene's own panels.
    if (!Card || !Card->activeSelf() || Engine::Get().ActiveSceneName() == cardScene_) return;
    // One that came up in the very frame its scene asked for the next one (the menu's play button) is the next
    // scene's; any later load closes it.
    if (Time::frameCount() - cardFrame_ <= 1)
        cardScene_ = Engine::Get().ActiveSceneName();
    else
        CloseCard();
}

void HouseAdvertView::LateUpdate() {
    // Only the offline service is drawn here; any other service brings its own pictures.
    AdService& ads = Ads::Service();
    bool house = ads.Name() == "local";
    ShowBanner(house && ads.IsShowing(AdKind::Banner) && SceneHasBannerRoom(gameObject()));
    // Both full-screen kinds share the one card, so it stays up while either is showing.
    ShowCard(house && (ads.IsShowing(AdKind::Interstitial) || ads.IsShowing(AdKind::Rewarded)));
    // Repeated here so that a new screen size or banner height takes effect without any event.
    Fit();
    // Read after ShowCard, so the canvas is modal exactly while the card is up, starting in the
    // same frame.
    gameObject()->GetComponent<Canvas>()->modal = Card && Card->activeSelf();
}

void HouseAdvertView::CloseCard() {
    AdService& ads = Ads::Service();
    // Kinds that are not showing are skipped, so the back action may call this with no card up.
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded})
        if (ads.IsShowing(k)) ads.Close(k);
}

void HouseAdvertView::ShowBanner(bool on) {
    GameObject* banner = Banner.get();
    // LateUpdate calls this again and again; without the early return the picture would change at
    // each call.
    if (!banner || banner->activeSelf() == on) return;
    if (on) {
        // Steps on before use, so consecutive shows differ; 2 is followed by 0.
        BannerPick = (BannerPick + 1) % 3;
        const HousePicture& pick = kStyleBanners[BannerPick];
        banner->transform().Find("Picture")->gameObject()->GetComponent<UiImage>()->sprite =
            Resources::LoadSprite(pick.sprite);
        banner->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text = pick.text.Get();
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
        card->transform().Find("Panel/Text")->gameObject()->GetComponent<UiText>()->text = pick.text.Get();
        // Noted just as the card comes up. Update measures against this scene and frame to decide
        // whether the card has outlived its moment.
        cardScene_ = Engine::Get().ActiveSceneName();
        cardFrame_ = Time::frameCount();
    }
    card->SetActive(on);
}

}  // namespace tessera
