/*
 * Builds five scenes from code, four of them ways to pick a level, and registers the templates
 * they clone. A typical builder notes in the game state which kind of screen was opened, then
 * makes the main camera, any light and cell cameras, and last the script that drives them. Cube
 * models stand far off in the world, where a cell camera shows each one in its own part of the
 * screen. OlderLevelScreens lists the four level screens, and AddOlderScreensEntry turns that list
 * into a row of buttons that load them.
 */
#include "scenes/OlderLevelScenes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "menu/InfiniteScroll.h"
#include "menu/Item.h"
#include "menu/ItemControllerInfinite.h"
#include "menu/LevelCellView.h"
#include "menu/LevelRandScript.h"
#include "menu/LevelScript.h"
#include "menu/LevelSingleScript.h"
#include "menu/LevelView4FixScript.h"
#include "menu/MainGameScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "scenes/CanvasFit.h"
#include "scenes/art/Looks.h"
#include "scenes/art/Meshes.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
constexpr Color kPaper{0.93f, 0.89f, 0.8f, 1};
constexpr Color kCellBack{0.82f, 0.86f, 0.84f, 1};
constexpr Color kInk{0.12f, 0.1f, 0.08f, 1};
// Each cell's model stands far from everything else, and from the other cells, so only its camera sees it.
constexpr Vec3 kModelOrigin{1000, 1000, 0};
// More than twice the cell cameras' far clip distance of 40, so a neighbouring model is never
// drawn. Cell 1 stands at x = 1100 and cell 9 at x = 1900.
constexpr float kModelSpacing = 100;

// Keeps an orthographic camera showing at least the half extents given, on any screen shape.
class ViewFit : public Cloneable<ViewFit, Behaviour> {
public:
    float HalfWidth = 3, HalfHeight = 5;
    void Apply() {
        auto* cam = gameObject()->GetComponent<Camera>();
        float w = float(Device::screenWidth()), h = float(Device::screenHeight());
        // Without a camera, or while the screen has no size, the last view stays; this also keeps
        // the division below from meeting a zero width.
        if (!cam || w <= 0 || h <= 0) return;
        // orthographicSize is half the visible height, so the wanted half width is converted by h
        // / w and the larger need wins. For 3.2 by 6, a 1080 x 1920 screen keeps 6, while 1080 x
        // 2400 needs 3.2 * 2.222 = 7.11.
        cam->orthographicSize = std::max(HalfHeight, HalfWidth * h / w);
    }
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
};

std::shared_ptr<Mesh> QuadMesh() {
    // One quad of edge 1 serves all pictures; their size comes from the object's scale, so the
    // mesh itself must stay unchanged.
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Quad";
        // Faces -z, towards the cameras.
        m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        m->normals.assign(4, {0, 0, -1});
        m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The corners run up the left side and down the right. This winding and the normals both
        // point to -z, so turning the quad round means changing both.
        m->submeshes = {{0, 1, 2, 0, 2, 3}};
        return m;
    }();
    return mesh;
}

std::shared_ptr<Material> PictureMaterial(const std::string& texture, Color color = {}) {
    auto m = std::make_shared<Material>();
    m->name = texture;
    m->texture = Resources::LoadTexture(texture);
    m->color = color;
    m->transparent = true;
    // Unlit pictures keep their own colours whatever light a scene has, and the scroll scene has
    // none. Each call makes a new material, so tinting one picture leaves the others alone.
    m->params[art::kParamUnlit] = 1;
    return m;
}

GameObject* Picture(const std::string& name, Transform* parent, const std::string& texture, Vec3 at, Vec2 size,
                    Color color = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    // The scale is the picture's size, so anything placed below this object would be stretched
    // with it.
    g->transform().SetLocalScale({size.x, size.y, 1});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = QuadMesh();
    r->materials = {PictureMaterial(texture, color)};
    return g;
}

void WorldText(GameObject& g, const std::string& text, float height, Color color = kInk) {
    auto* t = g.AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 48;
    // The text height is 0.1 * fontSize * characterSize, solved here for characterSize: a height
    // of 0.7 at font size 48 gives 0.7 / 4.8 = 0.146.
    t->characterSize = height / (0.1f * float(t->fontSize));
    t->color = color;
}

// Writes a title into its 3D text when the title is cloned, so that it speaks the language chosen by then (the
// template itself is made once).
class TitleWords : public Cloneable<TitleWords, Behaviour> {
public:
    // Points to a text held elsewhere, which must outlive the clone.
    const Words* words = nullptr;
    int theme = -1;  // a level list's theme, whose name goes into the words
    void Awake() override {
        auto* t = gameObject()->GetComponent<TextMesh>();
        // If Awake runs before the builder has set words, the text written by WorldText stays.
        if (!t || !words) return;
        // A theme of 0 or more indexes ThemeName unchecked, so it must be a valid theme; a
        // negative one means the words take no argument.
        t->text = theme < 0 ? std::string(words->Get()) : Texts::Format(words->Get(), {Texts::ThemeName[theme].Get()});
    }
};

// A control the walls hit by name: a panel, its picture, and a collider of the touch box's size.
void BuildControl(GameObject& root, const std::string& picture, Vec2 box) {
    root.AddComponent<BoxCollider>()->SetSize({box.x, box.y, 0.1f});
    // The cameras look along +z, so 0.01 puts the panel just behind the picture, which would
    // otherwise share its plane.
    Picture("Panel", &root.transform(), "Ui/Panels/level_button", {0, 0, 0.01f}, box);
    // The picture stays square and fits the shorter side: a box of 1.5 x 0.75 gets a picture of
    // 0.69 x 0.69.
    float s = std::min(box.x, box.y) * 0.92f;
    Picture("Picture", &root.transform(), picture, {0, 0, 0}, {s, s});
}

void RegisterTemplates() {
    Resources::RegisterPrefab("Level/pblv_left", [](GameObject& root) {
        // The path finds the template, but a hit is recognised by the object's name, so both have
        // to be set.
        root.name = "pblv_left";
        BuildControl(root, "LevelTexture2D/level_left", {1.5f, 0.75f});
    });
    Resources::RegisterPrefab("Level/pblv_right", [](GameObject& root) {
        root.name = "pblv_right";
        BuildControl(root, "LevelTexture2D/level_right", {1.5f, 0.75f});
    });
    Resources::RegisterPrefab("Level/pblv_menu", [](GameObject& root) {
        root.name = "pblv_menu";
        BuildControl(root, "LevelTexture2D/level_home", {0.75f, 0.75f});
    });
    Resources::RegisterPrefab("Level/pblv_random", [](GameObject& root) {
        root.name = "pblv_random";
        BuildControl(root, "Ui/Buttons/random", {0.75f, 0.75f});
    });
    Resources::RegisterPrefab("Level/pblv_randomtile", [](GameObject& root) {
        root.name = "pblv_randomtile";
        WorldText(root, Texts::RandomLevels.Get(), 0.6f);
        // The line above gives the template its first text and size; TitleWords replaces just the
        // text when a clone wakes.
        root.AddComponent<TitleWords>()->words = &Texts::RandomLevels;
    });
    for (int t = 0; t < 4; ++t)
        Resources::RegisterPrefab("Level/LevelView4Fix/lv_" + std::to_string(t + 1), [t](GameObject& root) {
            // Names and paths count from 1 while the theme tables count from 0: "lv_1" shows
            // ThemeName[0].
            root.name = "lv_" + std::to_string(t + 1);
            WorldText(root, Texts::Format(Texts::LevelList.Get(), {Texts::ThemeName[t].Get()}), 0.7f);
            auto* words = root.AddComponent<TitleWords>();
            words->words = &Texts::LevelList;
            words->theme = t;
        });
    Resources::RegisterPrefab(LevelCellView::kCubeTemplate, [](GameObject& root) {
        root.name = "Cube_Box";
        auto* r = root.AddComponent<MeshRenderer>();
        r->mesh = art::TileMesh();
        auto body = art::MakeBodyMaterial(art::TileLook::Normal);
        // Both slots hold the same material object, so changing it in place would colour the whole
        // cube; a face that should differ needs a material of its own.
        r->materials = {body, body};
        root.AddComponent<BoxCollider>()->SetSize({art::kTileSize, art::kTileSize, art::kTileSize});
    });
    Resources::RegisterPrefab(LevelCellView::kLabelTemplate, [](GameObject& root) {
        root.name = "CellLabel";
        // Starts empty; the template fixes only the height and colour of the label.
        WorldText(root, "", 0.5f);
    });
}

GameObject* MakeMainCamera(Vec3 at, float halfWidth, float halfHeight) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetLocalPosition(at);
    auto* cam = g->AddComponent<Camera>();
    cam->orthographic = true;
    cam->backgroundColor = kPaper;
    // ViewFit needs the camera on its own object, so it is added after it. The half extents set
    // below are taken up at the latest by its next Update.
    auto* fit = g->AddComponent<ViewFit>();
    fit->HalfWidth = halfWidth;
    fit->HalfHeight = halfHeight;
    return g;
}

void MakeLight() {
    GameObject* g = GameObject::Create("Light");
    g->AddComponent<Light>()->intensity = 1.1f;
    g->transform().SetLocalEulerAngles({50, -30, 0});
}

// Cell camera n (1-based) looking down at its model from the front.
LevelCellView* MakeCell(int n, Rect view) {
    // The name comes from CubeWallScreen's own function, so the code that looks for a cell and
    // this one cannot drift apart.
    GameObject* g = GameObject::Create(CubeWallScreen::CellName(n));
    auto* cam = g->AddComponent<Camera>();
    cam->rect = view;
    // Draws the cell over the main view, whose camera keeps the default depth.
    cam->depth = 1;
    cam->fieldOfView = 30;
    cam->farClipPlane = 40;
    cam->backgroundColor = kCellBack;
    auto* cell = g->AddComponent<LevelCellView>();
    cell->ModelCenter = kModelOrigin + Vec3{kModelSpacing * float(n), 0, 0};
    cell->ModelSize = 3;
    // The camera must be in place before LookAt, which turns it from where it stands. The offset
    // puts it about 7.7 from the model, well inside the far clip distance.
    g->transform().SetLocalPosition(cell->ModelCenter + Vec3{0, 4.2f, -6.5f});
    g->transform().LookAt(cell->ModelCenter);
    return cell;
}

// Unlike the helper of this name in the menu scenes, this one sets only the RectTransform and
// leaves the transform's local position alone.
RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

template <class F>
GameObject* CanvasButton(const std::string& name, Transform* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                         Vec2 size, F onClick) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, anchor, pos, size);
    g->AddComponent<UiImage>()->sprite = Resources::LoadSprite(sprite);
    g->AddComponent<UiButton>()->AddListener(std::move(onClick));
    return g;
}

template <class S, class F>
auto Bind(S* script, F f) {
    return [ref = Ref<S>(script), f] {
        // A click that arrives after the script is gone finds a null reference and does nothing.
        if (S* s = ref.get()) f(*s);
    };
}

void BuildItemTemplate(GameObject* item) {
    // Anchor and pivot both sit on the left edge, so an item's x position is where it begins,
    // which makes laying items out in a row simple.
    Place(item, {0, 0.5f}, {0, 0}, {140, 230}, {0, 0.5f});
    item->AddComponent<UiImage>()->sprite = Resources::LoadSprite("Ui/Panels/level_button");
    item->AddComponent<Item>();
    // The child names are constants of Item, so they must not be replaced by free text here. From
    // the bottom of the 230 high item, the icon bar takes 14 to 22, the text 30 to 74 and the
    // button 91 to 195.
    GameObject* button = GameObject::Create(Item::kButtonName, &item->transform());
    Place(button, {0.5f, 0.5f}, {0, 28}, {104, 104});
    button->AddComponent<UiImage>();
    button->AddComponent<UiButton>();
    GameObject* icon = GameObject::Create(Item::kIconName, &item->transform());
    Place(icon, {0.5f, 0}, {0, 18}, {90, 8});
    icon->AddComponent<UiImage>()->color = {0.55f, 0.5f, 0.42f, 0.6f};
    GameObject* text = GameObject::Create(Item::kTextName, &item->transform());
    Place(text, {0.5f, 0}, {0, 52}, {130, 44});
    auto* t = text->AddComponent<UiText>();
    t->fontSize = 34;
    t->color = kInk;
}

void BuildLevelScrollScene() {
    // Written before the screen's script is created, so the script finds the value in place from
    // its first call on.
    Game().olderScreens.openedWith = OlderScreenChoice::ThemeLevel;
    MakeMainCamera({0, -500, -10}, 3.2f, 6);
    auto* screen = GameObject::Create("Player")->AddComponent<LevelView4FixScript>();

    GameObject* canvas = GameObject::Create("Canvas");
    auto* crt = canvas->AddComponent<RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasFit>()->reserveBanner = true;

    GameObject* view = GameObject::Create("ScrollView", &canvas->transform());
    Place(view, {0.5f, 0.5f}, {0, 80}, {980, 260});
    view->AddComponent<UiImage>()->color = {1, 1, 1, 0.35f};
    view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("ScrollContent", &view->transform());
    // The content begins at the left edge of the view, and its width of 980 holds exactly seven
    // items of 140.
    Place(content, {0, 0.5f}, {0, 0}, {980, 240}, {0, 0.5f});
    GameObject* item = GameObject::Create("Item", &content->transform());
    BuildItemTemplate(item);
    auto* list = content->AddComponent<InfiniteScroll>();
    list->direction = InfiniteScroll::Direction::Horizontal;
    // The list works from this one item, so the item is built completely before the list is added.
    list->m_ItemBase = item->GetComponent<RectTransform>();
    content->AddComponent<ItemControllerInfinite>();

    // The arrows act on the list itself, while the home button below goes to the screen's script.
    CanvasButton("PB_Left", &canvas->transform(), "LevelTexture2D/level_left", {0.5f, 0.5f}, {-200, -200}, {160, 160},
                 Bind(list, [](InfiniteScroll& s) { s.OnButtonLeft(); }));
    CanvasButton("PB_Right", &canvas->transform(), "LevelTexture2D/level_right", {0.5f, 0.5f}, {200, -200}, {160, 160},
                 Bind(list, [](InfiniteScroll& s) { s.OnButtonRight(); }));
    CanvasButton("PB_Home", &canvas->transform(), "LevelTexture2D/level_home", {0.5f, 0.5f}, {0, -420}, {160, 160},
                 Bind(screen, [](LevelView4FixScript& s) { s.OnButtomHome(); }));
}

void BuildLevelCubeWallScene() {
    Game().olderScreens.openedWith = OlderScreenChoice::ThemeLevel;
    // The camera looks at y = -500, so what the wall shows in the world has to be placed around
    // that height, as the random control below is.
    MakeMainCamera({0, -500, -10}, 4, 5);
    MakeLight();
    MakeCell(1, Rect(0.15f, 0.3f, 0.7f, 0.4f));
    // The cell exists before the script is added, so the script can look it up by name.
    GameObject::Create("LevelScript")->AddComponent<LevelScript>();
    // The wall answers a random object too, though it does not place one itself: it stands top right.
    if (const GameObject* random = Resources::LoadPrefab("Level/pblv_random")) {
        // Placed the way the wall places its other controls, by fractions of the view ViewFit gives.
        float sw = float(std::max(1, Device::screenWidth())), sh = float(std::max(1, Device::screenHeight()));
        // The 5 and 4 repeat the half extents given to MakeMainCamera and must change with them. A
        // screen of 1080 x 1920 gives h = 2 * 7.11 = 14.22 and w = 8.
        float h = 2 * std::max(5.0f, 4 * sh / sw), w = h * sw / sh;
        // Fractions count from the lower left corner, so half the view is taken off and the
        // camera's height added. On 1080 x 1920 the control stands at x = 6.2 - 4 = 2.2 and y =
        // 10.81 - 7.11 - 500 = -496.3.
        Instantiate(random, {w * 0.775f - w / 2, h * 0.76f - h / 2 - 500, -2.9f}, Quat::Identity());
    }
}

void BuildLevelCubeSingleScene() {
    Game().olderScreens.openedWith = OlderScreenChoice::ThemeLevel;
    // The world arrows this screen clones lie out of this camera's view: its GUI buttons are the controls.
    MakeMainCamera({0, 0, -10}, 4, 5);
    MakeLight();
    MakeCell(1, Rect(0.15f, 0.33f, 0.7f, 0.4f));
    GameObject::Create("LevelSingleScript")->AddComponent<LevelSingleScript>();
}

void BuildLevelCubeRandomScene() {
    Game().olderScreens.openedWith = OlderScreenChoice::RandomWallLevel;
    MakeMainCamera({0, -0.3f, -10}, 3.1f, 5.1f);
    MakeLight();
    // A plain local object, attached to nothing and read only for its layout values, so the cells
    // and the real script below start from the same numbers.
    LevelRandScript defaults;
    for (int i = 0; i < 9; ++i) {
        // Cell names count from 1 and LCamPos from 0. The view is left at a default Rect because
        // these cells get a centre and half size in the main view instead of fixed screen
        // fractions.
        LevelCellView* cell = MakeCell(i + 1, Rect());
        cell->FitToMainView = true;
        cell->ViewCenter = defaults.LCamPos[i];
        cell->ViewHalfSize = {defaults.LCamWidth2, defaults.LCamHeight2};
        cell->ModelSize = 3.4f;
    }
    GameObject::Create("LevelRandScript")->AddComponent<LevelRandScript>();
}

// Leaves olderScreens.openedWith untouched and is not in the list of level screens, so the help
// page has no button for it.
void BuildMainGameScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = kPaper;
    GameObject::Create("MainGame")->AddComponent<MainGameScript>();
}
}  // namespace

const std::vector<OlderLevelScreen>& OlderLevelScreens() {
    // Holds pointers to the labels rather than their text, so the language is chosen when a label
    // is read. The order here is the order of the buttons on the help page.
    static const std::vector<OlderLevelScreen> screens = {{kLevelScrollScene, &Texts::OlderScreenName[0]},
                                                          {kLevelCubeWallScene, &Texts::OlderScreenName[1]},
                                                          {kLevelCubeSingleScene, &Texts::OlderScreenName[2]},
                                                          {kLevelCubeRandomScene, &Texts::OlderScreenName[3]}};
    return screens;
}

void AddOlderScreensEntry(Transform* helpPage) {
    // Between the return button (up to 190) and the help picture (from 404): a heading over a row of buttons.
    GameObject* row = GameObject::Create("OlderScreens", helpPage);
    // Centred at 290 and 190 high, the row covers 195 to 385 and stays inside that gap. The
    // heading takes its top 50 and the buttons its lower 96.
    Place(row, {0.5f, 0}, {0, 290}, {1000, 190});
    GameObject* heading = GameObject::Create("Heading", &row->transform());
    Place(heading, {0.5f, 1}, {0, -25}, {1000, 50});
    auto* h = heading->AddComponent<UiText>();
    h->text = Texts::OlderScreens.Get();
    h->fontSize = 44;
    h->color = {1, 1, 1, 0.85f};
    const auto& screens = OlderLevelScreens();
    // Four screens give a step of 250: the first button is centred at 125, the last at 875, and
    // each is 238 wide, which leaves 12 between them.
    float step = 1000.0f / float(screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        // The listener keeps its own copy of the name, because it runs long after this loop has
        // ended.
        std::string scene = screens[i].scene;
        GameObject* b = GameObject::Create("PB_" + scene, &row->transform());
        Place(b, {0, 0}, {step * (float(i) + 0.5f), 48}, {step - 12, 96});
        b->AddComponent<UiImage>()->color = {1, 1, 1, 0.18f};
        b->AddComponent<UiButton>()->AddListener([scene] { Engine::Get().LoadScene(scene); });
        GameObject* label = GameObject::Create("Text", &b->transform());
        Place(label, {0.5f, 0.5f}, {0, 0}, {step - 24, 90});
        auto* t = label->AddComponent<UiText>();
        // Read once while the page is built, so the label keeps the language in use at that
        // moment.
        t->text = screens[i].label->Get();
        t->fontSize = 44;
        t->color = {1, 1, 1, 0.92f};
    }
}

void RegisterOlderLevelScenes() {
    // The cube wall loads "Level/pblv_random" while it is being built, so the templates have to be
    // registered before such a scene opens.
    RegisterTemplates();
    SceneRegistry::Register(kLevelScrollScene, BuildLevelScrollScene);
    SceneRegistry::Register(kLevelCubeWallScene, BuildLevelCubeWallScene);
    SceneRegistry::Register(kLevelCubeSingleScene, BuildLevelCubeSingleScene);
    SceneRegistry::Register(kLevelCubeRandomScene, BuildLevelCubeRandomScene);
    SceneRegistry::Register(kMainGameScene, BuildMainGameScene);
}

}  // namespace tessera
