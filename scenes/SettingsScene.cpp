/*
 * Builds the settings page in code and sends its presses to one SettingsScript on the scene's root
 * object. Registering only stores the builder under the script's scene name; the objects are made
 * when that builder runs. The order of creation is also the drawing order, so the focus frame
 * comes before the buttons and the confirm overlay comes last. Only the minus and plus signs get
 * their text here. The other labels start empty and are reached by node name, so those names must
 * stay as they are.
 */
#include "scenes/SettingsScene.h"

#include "menu/SettingsScript.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "scenes/CanvasFit.h"
#include "scenes/UiBuild.h"

namespace tessera {

namespace {
// Laid out for a 1080 x 1920 portrait screen around the middle; CanvasFit scales it into any other.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Color kInk{0.12f, 0.1f, 0.08f, 1};
constexpr Color kHeading{0.62f, 0.3f, 0.12f, 1};
constexpr Color kDim{0, 0, 0, 0.78f};
constexpr Color kFocus{0.96f, 0.72f, 0.22f, 1};

// Takes a callable on SettingsScript& and not a bare method pointer, so that a button can pass an
// argument, such as -1 or 1 for the volume. The Ref is tested at each press, and without a script
// the press is ignored.
template <class F>
auto Bind(SettingsScript* s, F f) {
    return [ref = Ref<SettingsScript>(s), f] {
        if (SettingsScript* p = ref.get()) f(*p);
    };
}

UiText* Text(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, Color color = kInk) {
    return ui::Label(ui::Node(name, parent, kMiddle, kMiddle, pos, size), fontSize, TextAnchor::MiddleCenter, color);
}

// A plate with a label on it.
template <class F>
GameObject* TextButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, F onClick) {
    // The label is a child named "Text" that fills the plate. The volume buttons look it up by
    // that name to set their signs, so the two must change together.
    GameObject* b = ui::Button(name, parent, kMiddle, pos, size, "Ui/Panels/slot_entry", onClick);
    ui::Label(ui::Filling("Text", &b->transform()), fontSize, TextAnchor::MiddleCenter, kInk);
    return b;
}

// Two frames carry the name "Focus", one under the page and one under the confirm box, so a search
// for one has to start from the right parent.
GameObject* FocusFrame(Transform* parent) {
    GameObject* f = ui::Node("Focus", parent, kMiddle, kMiddle, {0, 0}, {100, 100});
    ui::Picture(f, "Ui/Panels/level_button")->color = kFocus;
    return f;
}

void BuildSettingsScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.93f, 0.89f, 0.8f, 1};
    cam->transform().SetLocalPosition({0, 0, -10});

    GameObject* root = GameObject::Create("Settings");
    auto* s = root->AddComponent<SettingsScript>();
    GameObject* canvas = ui::Filling("Canvas", &root->transform());
    canvas->AddComponent<Canvas>();
    // No reference size is set here, so CanvasFit's own defaults have to suit the 1080 x 1920 page
    // below.
    canvas->AddComponent<CanvasFit>();
    GameObject* page = ui::Node("Page", &canvas->transform(), kMiddle, kMiddle, {0, 0}, {1080, 1920});
    Transform* p = &page->transform();
    FocusFrame(p);  // first, so it is drawn behind the buttons

    Text("TextTitle", p, {0, 800}, {900, 120}, 84, kHeading);

    Text("TextLanguage", p, {0, 630}, {900, 70}, 48, kHeading);
    TextButton("PB_English", p, {-210, 510}, {380, 130}, 52,
               Bind(s, [](SettingsScript& m) { m.OnButtonLanguage(Preferences::LanguageEnglish); }));
    TextButton("PB_Chinese", p, {210, 510}, {380, 130}, 52,
               Bind(s, [](SettingsScript& m) { m.OnButtonLanguage(Preferences::LanguageChinese); }));

    Text("TextSound", p, {0, 340}, {900, 70}, 48, kHeading);
    TextButton("PB_VolumeDown", p, {-330, 220}, {130, 130}, 72,
               Bind(s, [](SettingsScript& m) { m.OnButtonVolume(-1); }))
        ->transform()
        .Find("Text")
        ->gameObject()
        ->GetComponent<UiText>()
        ->text = "-";
    TextButton("PB_VolumeUp", p, {330, 220}, {130, 130}, 72, Bind(s, [](SettingsScript& m) { m.OnButtonVolume(1); }))
        ->transform()
        .Find("Text")
        ->gameObject()
        ->GetComponent<UiText>()
        ->text = "+";
    Text("TextVolume", p, {0, 245}, {440, 70}, 44);
    ui::Picture(ui::Node("VolumeBack", p, kMiddle, kMiddle, {0, 180}, {400, 24}), "Ui/Panels/progress_back");
    // The pivot is on the left edge, at x = -200, so a change of width moves only the right end.
    // At the full 400 the bar reaches 200 and covers the same span as VolumeBack; at half volume a
    // width of 200 would end at 0.
    GameObject* bar = ui::Node("VolumeBar", p, kMiddle, {0, 0.5f}, {-200, 180}, {400, 22});
    ui::Picture(bar, "Ui/Panels/progress_bar");
    TextButton("PB_Mute", p, {0, 50}, {520, 120}, 48, Bind(s, [](SettingsScript& m) { m.OnButtonMute(); }));

    Text("TextStyle", p, {0, -130}, {900, 70}, 48, kHeading);
    // Made before the style buttons so that it is drawn behind them. At 220 against their 180 it
    // shows as a border of 20 on each side, and it starts behind the middle button.
    GameObject* mark = ui::Node("StyleMark", p, kMiddle, kMiddle, {0, -270}, {220, 220});
    ui::Picture(mark, "Ui/Panels/level_button")->color = {0.62f, 0.86f, 0.66f, 1};
    // A picture's place in this list is the number OnButtonStyle receives, so reordering the list
    // would make a button choose a different style from the one it shows.
    const char* styles[3] = {"Ui/Buttons/style_mahjong", "Ui/Buttons/style_fruit", "Ui/Buttons/style_plant"};
    for (int i = 0; i < 3; ++i) {
        const float x = float(i - 1) * 270;
        const std::string name = "PB_Style" + std::to_string(i);
        ui::Button(name, p, kMiddle, {x, -270}, {180, 180}, styles[i],
                   Bind(s, [i](SettingsScript& m) { m.OnButtonStyle(i); }));
        Text(name + "Name", p, {x, -410}, {250, 60}, 40);
    }

    TextButton("PB_Reset", p, {0, -600}, {560, 130}, 48, Bind(s, [](SettingsScript& m) { m.OnButtonResetRecords(); }));
    Text("TextStatus", p, {0, -705}, {900, 60}, 40, kHeading);
    ui::Button("PB_Back", p, kMiddle, {0, -840}, {160, 160}, "Ui/Buttons/return",
               Bind(s, [](SettingsScript& m) { m.OnButtonBack(); }));

    // The question before records go; on top of the page and taking every press.
    GameObject* confirm = ui::Filling("Confirm", p);
    confirm->AddComponent<UiImage>()->color = kDim;
    // It has no listener: a press beside the box is swallowed and does not count as an answer.
    confirm->AddComponent<UiButton>();
    GameObject* box = ui::Node("Box", &confirm->transform(), kMiddle, kMiddle, {0, 0}, {960, 520});
    ui::Picture(box, "Ui/Panels/panel");
    Transform* b = &box->transform();
    FocusFrame(b);
    Text("TextQuestion", b, {0, 90}, {880, 160}, 44);
    TextButton("PB_Erase", b, {-210, -120}, {360, 130}, 48,
               Bind(s, [](SettingsScript& m) { m.OnButtonConfirmReset(true); }));
    TextButton("PB_Keep", b, {210, -120}, {360, 130}, 48,
               Bind(s, [](SettingsScript& m) { m.OnButtonConfirmReset(false); }));
}
}  // namespace

void RegisterSettingsScene() {
    SceneRegistry::Register(SettingsScript::kScene, BuildSettingsScene);
}

}  // namespace tessera
