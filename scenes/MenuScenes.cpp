/*
 * Builds the object trees of the menu and of the challenge level selection, plus the template for
 * one saved-game row. Each scene builder first creates the script that runs the screen, then a
 * canvas whose buttons call that script through Bind, so a click goes from button to handler to
 * script method. Positions are in reference pixels from an anchor on the parent, and CanvasFit
 * scales the whole. The order in which children are created matters, since it decides what covers
 * what.
 */
#include "scenes/MenuScenes.h"

#include <string>

#include "menu/LevelChallengeScript.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "scenes/CanvasFit.h"
#include "scenes/OlderLevelScenes.h"

namespace tessera {

namespace {
// Layouts are made for a 1080 x 1920 portrait screen; CanvasFit scales them to fit any other.
constexpr Vec2 kCenter{0.5f, 0.5f};
// Anchors are fractions of the parent measured from its lower left corner, so offsets from kTop go
// down with negative y and offsets from kBottom go up with positive y.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kLeft{0.0f, 0.5f};
constexpr Vec2 kRight{1.0f, 0.5f};
constexpr Color kDim{0, 0, 0, 0.78f};
constexpr Color kInk{0.12f, 0.1f, 0.08f, 1};
constexpr Color kNextInk{0.62f, 0.2f, 0.05f, 1};

RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = kCenter) {
    auto* rt = g->AddComponent<RectTransform>();
    // With both anchors on one point the object does not stretch with its parent, and sizeDelta is
    // its actual size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    // The offset is also written to the transform, without the anchor's share: the "PbOrgLoc"
    // marker gets the local position (0, -130, 0) although it hangs from the top of its panel.
    g->transform().SetLocalPosition({pos.x, pos.y, 0});
    return rt;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta make the object exactly as large as its
    // parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return g;
}

GameObject* Image(const std::string& name, Transform* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                  Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, anchor, pos, size);
    g->AddComponent<UiImage>()->sprite = Resources::LoadSprite(sprite);
    return g;
}

template <class F>
GameObject* Button(const std::string& name, Transform* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, F onClick) {
    GameObject* g = Image(name, parent, sprite, anchor, pos, size);
    g->AddComponent<UiButton>()->AddListener(std::move(onClick));
    return g;
}

// The position refers to the pivot, so left-aligned text is given the pivot (0, 0.5) to make x its
// left edge. The component is returned rather than the object, which lets callers adjust the
// colour.
UiText* Text(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, int fontSize,
             TextAnchor align = TextAnchor::MiddleCenter, Vec2 pivot = kCenter) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, anchor, pos, size, pivot);
    auto* t = g->AddComponent<UiText>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = kInk;
    return t;
}

GameObject* MakeCanvas(Transform* parent) {
    GameObject* g = GameObject::Create("Canvas", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    g->AddComponent<Canvas>();
    // CanvasFit looks for a Canvas on its own object and does nothing without one. A free area of
    // 1536 x 2048 gives min(1536 / 1080, 2048 / 1920) = 1.067, so height decides and the layout is
    // about 1152 wide.
    g->AddComponent<CanvasFit>()->reserveBanner = true;
    return g;
}

void MakeCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = {0.93f, 0.89f, 0.8f, 1};
    cam->transform().SetLocalPosition({0, 0, -10});
}

// A scene handler that does nothing once the script is gone.
template <class S, class F>
auto Bind(S* script, F f) {
    // The lambda is not mutable, so f is const inside it: a handler passed to Bind must be
    // callable as const, as ordinary lambdas are.
    return [ref = Ref<S>(script), f] {
        if (S* s = ref.get()) f(*s);
    };
}

void BuildMenuScene() {
    MakeCamera();
    GameObject* root = GameObject::Create("Menu");
    // The script comes before the buttons because their handlers hold a reference to it.
    auto* menu = root->AddComponent<MenuScript>();
    Transform* canvas = &MakeCanvas(&root->transform())->transform();

    Image("Title", canvas, "Menu/title_en", kTop, {0, -230}, {920, 270});

    // Four theme buttons, two by two.
    const Vec2 playPos[4] = {{-230, 250}, {230, 250}, {-230, -50}, {230, -50}};
    // The theme index is captured by value, as t changes with each pass. Centres lie 460 and 300
    // apart, which leaves gaps of 40 and 38 between buttons of 420 x 262.
    for (int t = 0; t < 4; ++t)
        Button("PB_Play" + std::to_string(t), canvas, "Ui/Buttons/play_theme" + std::to_string(t), kCenter, playPos[t],
               {420, 262}, Bind(menu, [t](MenuScript& m) { m.OnButtonPlay(t); }));

    // Only the current style's button shows, so each one offers the next style.
    const Vec2 styleAt{-360, 260}, styleSize{180, 180};
    // The three style buttons share one place in the row and differ in picture and in the number
    // passed: 1, 2 and 0, a cycle that wraps after 2.
    Button("PB_StyleM", canvas, "Ui/Buttons/style_mahjong", kBottom, styleAt, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonStyle(1); }));
    Button("PB_StyleF", canvas, "Ui/Buttons/style_fruit", kBottom, styleAt, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonStyle(2); }));
    Button("PB_StyleP", canvas, "Ui/Buttons/style_plant", kBottom, styleAt, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonStyle(0); }));
    Button("PB_Help", canvas, "Ui/Buttons/help", kBottom, {-120, 260}, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonHelp(); }));
    Button("PB_Settings", canvas, "Ui/Buttons/settings", kBottom, {120, 260}, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonSettings(); }));
    Button("PB_Continue", canvas, "Ui/Buttons/continue", kBottom, {360, 260}, styleSize,
           Bind(menu, [](MenuScript& m) { m.OnButtonContinue(); }));

    // Later children are drawn, and hit, on top of the buttons above.
    GameObject* help = Stretch("Help", canvas);
    // Stretched over the canvas, the dim layer covers the whole menu, not just the area behind the
    // picture.
    help->AddComponent<UiImage>()->color = kDim;
    // Above the older screens' row; keeps the picture's shape.
    Image("Help", &help->transform(), "Menu/help_en", kCenter, {0, 110}, {800, 1333});
    // The progress panel has a "PB_Return" too, with the same handler, and the help page and its
    // picture are both called "Help", so a search by name must start from the right parent.
    Button("PB_Return", &help->transform(), "Ui/Buttons/return", kBottom, {0, 110}, {160, 160},
           Bind(menu, [](MenuScript& m) { m.OnButtonReturn(); }));
    AddOlderScreensEntry(&help->transform());

    GameObject* progress = Stretch("ProgressPanel", canvas);
    progress->AddComponent<UiImage>()->color = kDim;
    GameObject* panel = Image("Panel", &progress->transform(), "Ui/Panels/panel", kCenter, {0, 0}, {980, 1120});
    GameObject* origin = GameObject::Create("PbOrgLoc", &panel->transform());
    // A marker without size or picture, 130 below the panel's top edge.
    Place(origin, kTop, {0, -130}, {0, 0});
    Button("PB_Return", &panel->transform(), "Ui/Buttons/return", kBottom, {0, 110}, {160, 160},
           Bind(menu, [](MenuScript& m) { m.OnButtonReturn(); }));
}

void BuildProgressEntry(GameObject& root) {
    // Placed by the menu below "PbOrgLoc", so it shares that marker's anchor.
    Place(&root, kTop, {0, 0}, {900, 130});
    root.AddComponent<UiImage>()->sprite = Resources::LoadSprite("Ui/Panels/slot_entry");
    // The template's button has no listener; whoever clones the entry has to add one.
    root.AddComponent<UiButton>();
    Transform* t = &root.transform();
    Text("NoText", t, kLeft, {75, 0}, {110, 110}, 56);
    // In the 900 wide entry this box runs from 150 to 580 and the amount box from 570 to 870.
    // Aligning them to opposite sides keeps short texts apart despite the overlap of 10.
    Text("LevelText", t, kLeft, {150, 28}, {430, 60}, 42, TextAnchor::MiddleLeft, {0, 0.5f});
    Text("AmountText", t, kRight, {-30, 28}, {300, 60}, 36, TextAnchor::MiddleRight, {1, 0.5f});
    Text("DateText", t, kLeft, {150, -30}, {620, 50}, 36, TextAnchor::MiddleLeft, {0, 0.5f});
}

void BuildLevelChallengeScene() {
    MakeCamera();
    GameObject* root = GameObject::Create("LevelChallenge");
    auto* script = root->AddComponent<LevelChallengeScript>();
    GameObject* canvas = MakeCanvas(nullptr);
    // The theme and how far the player has come, above the grid.
    Text("ThemeTitle", &canvas->transform(), kTop, {0, -45}, {1000, 70}, 52);

    // The grid with its page, home and random buttons; the whole panel grows on wide screens.
    GameObject* panel = Image("UiPanel", &canvas->transform(), "Ui/Panels/panel", kCenter, {0, 70}, {720, 1200});
    Transform* p = &panel->transform();
    constexpr float cellW = 240, cellH = 240;
    for (int i = 0; i < LevelChallengeScript::DefMaxPage; ++i) {
        int col = i % LevelChallengeScript::DefMaxX, row = i / LevelChallengeScript::DefMaxX;
        // Subtracting from 1 and 2 centres a grid of three columns and five rows, so these numbers
        // must follow DefMaxX and DefMaxPage. With three columns, i = 5 is column 2 in row 1, at
        // (240, 240); row 0 is the top one.
        Vec2 at{(float(col) - 1) * cellW, (2 - float(row)) * cellH};
        GameObject* b = Button("lvg_button" + std::to_string(i), p, "Ui/Panels/level_button", kCenter, at, {210, 210},
                               Bind(script, [i](LevelChallengeScript& s) { s.OnButtonSel(i); }));
        Text("lv_name", &b->transform(), kCenter, {0, 25}, {200, 100}, 64);
        Text("lv_val", &b->transform(), kCenter, {0, -65}, {190, 50}, 30);
        // Shares its place with "lv_val", so the two would overlap if both showed text at once.
        Text("lv_next", &b->transform(), kCenter, {0, -65}, {190, 50}, 32)->color = kNextInk;
    }
    const Vec2 small{120, 120};
    // The buttons are children of the panel but stand outside it: its half width is 360 and this
    // button's inner edge is at -370. Being children, they move and grow with the panel.
    Button("PB_Left", p, "Ui/Buttons/left", kCenter, {-430, 0}, small,
           Bind(script, [](LevelChallengeScript& s) { s.OnButtonLeft(); }));
    Button("PB_Right", p, "Ui/Buttons/right", kCenter, {430, 0}, small,
           Bind(script, [](LevelChallengeScript& s) { s.OnButtonRight(); }));
    Button("PB_Home", p, "Ui/Buttons/home", kCenter, {-150, -680}, small,
           Bind(script, [](LevelChallengeScript& s) { s.OnButtonHome(); }));
    Button("PB_Random", p, "Ui/Buttons/random", kCenter, {150, -680}, small,
           Bind(script, [](LevelChallengeScript& s) { s.OnButtonRandom(); }));
}
}  // namespace

void RegisterMenuScenes() {
    SceneRegistry::Register(kMenuScene, BuildMenuScene);
    SceneRegistry::Register(kLevelChallengeScene, BuildLevelChallengeScene);
    // The key is MenuScript's own constant, which keeps the name the same on both sides.
    Resources::RegisterPrefab(MenuScript::kProgressTemplate, BuildProgressEntry);
}

}  // namespace tessera
