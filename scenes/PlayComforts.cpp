/*
 * Adds the pause and final-panel controls to a canvas built elsewhere, and makes the keyboard
 * cursor as an object of its own outside that canvas. Presses reach the PlayScript through one
 * helper that turns a method of it into a button callback. No function returns what it built, so
 * the node names are what other code has to find the parts by. The pause panel's wording is read
 * from Texts while it is built, whereas the pairs and record labels start without any text.
 */
#include "scenes/PlayComforts.h"

#include "platform/Render.h"
#include "play/PlayScript.h"
#include "scenes/PlayScenes.h"
#include "scenes/UiBuild.h"
#include "scenes/art/Looks.h"
#include "scenes/art/Meshes.h"
#include "state/Texts.h"

namespace tessera {

namespace {
constexpr Color kPanelInk{0.2f, 0.13f, 0.08f, 1};
// Opaque: a paused board must not be studied.
constexpr Color kPauseBackdrop{0.13f, 0.17f, 0.19f, 1};

// The callback holds a Ref instead of the raw pointer and tests it at each press, so a press with
// no script left does nothing.
template <class F>
auto Call(PlayScript* play, F f) {
    return [ps = Ref<PlayScript>(play), f] {
        if (PlayScript* p = ps.get()) (p->*f)();
    };
}
}  // namespace

void BuildPauseButtonAndPairs(PlayScript* play, Transform* strip, Vec2 at, float edge) {
    ui::Button("ButtonPause0", strip, {0.5f, 1}, at, {edge, edge}, "Ui/Buttons/pause",
               Call(play, &PlayScript::OnButtonPause));
    // Between the clock on the left and the best time on the right.
    GameObject* pairs = ui::Node("TextPairs", strip, {0, 1}, {0, 1}, {320, -90}, {300, 64});
    // Covers 320 to 620 across the strip, between the clock that ends at 300 and the best time
    // that starts at 640.
    ui::Label(pairs, 44, TextAnchor::MiddleCenter, kHudInk);
}

void BuildPausePanel(PlayScript* play, Transform* canvas) {
    GameObject* backdrop = ui::Filling("PausePanel", canvas);
    backdrop->AddComponent<UiImage>()->color = kPauseBackdrop;
    // Takes every press that misses the panel's own buttons, so nothing under it is pressed.
    backdrop->AddComponent<UiButton>();
    GameObject* box = ui::Node("Box", &backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 620});
    ui::Picture(box, "Ui/Panels/panel");
    Transform* b = &box->transform();
    // The keyboard's frame, drawn behind the buttons.
    ui::Picture(ui::Node("Focus", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}), "Ui/Panels/level_button")
        ->color = {0.96f, 0.72f, 0.22f, 1};
    ui::Label(ui::Node("TextPaused", b, {0.5f, 1}, {0.5f, 1}, {0, -50}, {760, 120}), 80, TextAnchor::MiddleCenter,
              kPanelInk)
        ->text = Texts::Paused.Get();
    struct Choice {
        const char* name;
        const char* picture;
        const Words* label;
        void (PlayScript::*handler)();
    };
    const Choice choices[3] = {{"ButtonResume", "Ui/Buttons/continue", &Texts::Resume, &PlayScript::OnButtonResume},
                               {"ButtonRestart", "Ui/Buttons/again", &Texts::Restart, &PlayScript::OnButtonRestart},
                               {"ButtonPauseExit", "Ui/Buttons/exit", &Texts::Exit, &PlayScript::OnButtonPauseExit}};
    // Columns stand 260 apart around the middle: i = 0, 1, 2 gives x = -260, 0, 260. The 250-wide
    // captions therefore stay 10 clear of each other.
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        float x = (float(i) - 1) * 260;
        ui::Button(c.name, b, {0.5f, 0.5f}, {x, -10}, {180, 180}, c.picture, Call(play, c.handler));
        ui::Label(ui::Node(std::string(c.name) + "Text", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -160}, {250, 70}), 40,
                  TextAnchor::MiddleCenter, kPanelInk)
            ->text = c.label->Get();
    }
}

void BuildKeyCursor() {
    GameObject* cursor = GameObject::Create("KeyCursor");
    auto* mr = cursor->AddComponent<MeshRenderer>();
    mr->mesh = art::TileMesh();
    // A see-through gold shell: it tints the light tile inside it and rims it against the scenery.
    auto glow = std::make_shared<Material>();
    glow->name = "KeyCursor";
    glow->color = {1.0f, 0.7f, 0.1f, 0.55f};
    glow->transparent = true;
    glow->params[art::kParamUnlit] = 1;
    // Both slots share one material, so a later change of its colour shows on the whole shell.
    mr->materials = {glow, glow};
}

// BuildHud passes {0, 100} and an edge of 140, so the button covers -70 to 70. Its neighbours at
// -220 and 220 start 150 from the middle, which leaves 80 free on each side.
void BuildFinalPanelAdditions(PlayScript* play, Transform* finalPanel, Vec2 nextAt, float edge) {
    ui::Button("ButtonNext", finalPanel, {0.5f, 0}, nextAt, {edge, edge}, "Ui/Buttons/next",
               Call(play, &PlayScript::OnButtonNextLevel));
    ui::Label(ui::Node("TextRecord", finalPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {700, 64}), 46,
              TextAnchor::MiddleCenter, {0.16f, 0.5f, 0.3f, 1});
}

}  // namespace tessera
