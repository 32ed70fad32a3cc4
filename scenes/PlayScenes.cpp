#include "scenes/PlayScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/MakeCube.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "play/CameraDistanceKeeper.h"
#include "play/FireworkPiece.h"
#include "play/OccluderFade.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScript.h"
#include "scenes/CanvasFit.h"
#include "scenes/PlayComforts.h"
#include "scenes/UiBuild.h"
#include "scenes/art/Templates.h"
#include "startup/StartScript.h"
#include "state/GameState.h"

namespace tessera {

namespace {

// ---- Canvas helpers (canvas units; anchors and pivots as fractions of the parent)

using ui::Label;
using ui::Picture;
constexpr auto UiNode = ui::Node;

void Stretch(GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

template <class F>
GameObject* Button(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float edge,
                   const std::string& picture, F onClick) {
    return ui::Button(name, parent, anchor, pos, {edge, edge}, picture, std::move(onClick));
}

// ---- The HUD: a strip across the top with two rows of texts and a row of buttons.

constexpr float kStripHeight = 330;
constexpr float kButtonEdge = 140;

void BuildHud(PlayScript* play, int theme) {
    Ref<PlayScript> ps = play;
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    auto* fit = canvasObj->AddComponent<CanvasFit>();
    fit->referenceWidth = kCanvasRefWidth;
    fit->referenceHeight = kCanvasRefHeight;
    fit->Apply();
    Transform* canvas = &canvasObj->transform();

    GameObject* panel = UiNode("UiPanel", canvas, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kCanvasRefWidth, kStripHeight});
    Picture(panel, "Ui/Panels/panel_hud")->raycastTarget = false;
    Transform* p = &panel->transform();

    // Light ink: the strip is dark and nearly opaque, whatever the scene behind it.
    const Color ink = kHudInk;
    const Color badgeInk{0.25f, 0.16f, 0.1f, 1};  // the hint count sits on the light badge of its button
    struct TextPlace {
        const char* name;
        float x, y, width;
        TextAnchor align;
    };
    // The second row leaves room between the clock and the best time for the pairs count.
    const TextPlace texts[4] = {{"TextLevel", 40, -20, 480, TextAnchor::MiddleLeft},
                                {"TextTiles", 560, -20, 480, TextAnchor::MiddleRight},
                                {"TextTime", 40, -90, 260, TextAnchor::MiddleLeft},
                                {"TextBest", 640, -90, 400, TextAnchor::MiddleRight}};
    for (const TextPlace& t : texts) {
        GameObject* g = UiNode(t.name, p, {0, 1}, {0, 1}, {t.x, t.y}, {t.width, 64});
        Label(g, 44, t.align, ink);
    }
    // Texts nothing writes, kept small in the margins.
    Label(UiNode("TextMessage", p, {0.5f, 1}, {0.5f, 1}, {0, -156}, {900, 18}), 14, TextAnchor::MiddleCenter, ink);
    Label(UiNode("TextFps", p, {1, 1}, {1, 1}, {-10, -2}, {160, 14}), 12, TextAnchor::UpperRight, ink);

    // Buttons: lock (two faces in one place), hint, reshuffle, zoom, exit, pause.
    const float rowY = -250;
    auto slotX = [](int i) { return (float(i) - 2.5f) * 180.0f; };
    Button("ButtonLock0", p, {0.5f, 1}, {slotX(0), rowY}, kButtonEdge, "Ui/Buttons/lock_off", [ps] {
        if (ps) ps->OnButtonLock(0);
    });
    Button("ButtonLock1", p, {0.5f, 1}, {slotX(0), rowY}, kButtonEdge, "Ui/Buttons/lock_on", [ps] {
        if (ps) ps->OnButtonLock(1);
    });
    GameObject* hint = Button("ButtonHint0", p, {0.5f, 1}, {slotX(1), rowY}, kButtonEdge, "Ui/Buttons/hint", [ps] {
        if (ps) ps->OnButtonHint();
    });
    // The count sits in the badge circle of the hint picture.
    Label(UiNode("Text", &hint->transform(), {0.755f, 0.27f}, {0.5f, 0.5f}, {0, 0}, {40, 36}), 26,
          TextAnchor::MiddleCenter, badgeInk);
    // This button does the quick near/far view toggle (it asks the board for no reshuffle): its picture says so.
    Button("ButtonReshuffle0", p, {0.5f, 1}, {slotX(2), rowY}, kButtonEdge, "Ui/Buttons/view_toggle", [ps] {
        if (ps) ps->OnButtonReshuffle();
    });
    Button("ButtonZoom0", p, {0.5f, 1}, {slotX(3), rowY}, kButtonEdge, "Ui/Buttons/zoom", [ps] {
        if (ps) ps->OnButtonZoom();
    });
    Button("ButtonExit0", p, {0.5f, 1}, {slotX(4), rowY}, kButtonEdge, "Ui/Buttons/exit", [ps] {
        if (ps) ps->OnButtonExit();
    });
    BuildPauseButtonAndPairs(play, p, {slotX(5), rowY}, kButtonEdge);
    // Taps at or above this height land on the strip and never pick a tile.
    GameObject* limit = UiNode("PanelLimit", p, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    limit->GetComponent<RectTransform>()->anchorMin = {0, 0};
    limit->GetComponent<RectTransform>()->anchorMax = {1, 0};

    // Timed messages, one group per language, just below the strip.
    for (int zh = 0; zh < 2; ++zh) {
        const char* lang = zh ? "zh" : "en";
        GameObject* group = UiNode(zh ? "DesGroupZh" : "DesGroupEn", p, {0.5f, 0}, {0.5f, 1}, {0, -24}, {900, 300});
        std::string prefix = std::string("Ui/Messages/");
        Stretch(UiNode(std::string("dcp_") + lang, &group->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}));
        Picture(group->transform().Find(std::string("dcp_") + lang)->gameObject(), prefix + "dcp_" + lang);
        for (int i = 1; i <= 3; ++i) {
            std::string name = std::string("des_") + lang + "_d" + std::to_string(i);
            GameObject* m = UiNode(name, &group->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
            Stretch(m);
            Picture(m, prefix + name)->raycastTarget = false;
        }
    }

    // The final panel, in the middle of the screen.
    GameObject* final = UiNode("FinalPanal", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    Picture(final, Game().chinese ? "Ui/Panels/final_zh" : "Ui/Panels/final_en");
    Transform* f = &final->transform();
    Label(UiNode("TextFinal", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 110}), 84, TextAnchor::MiddleCenter,
          {0.75f, 0.35f, 0.18f, 1});
    Button("ButtonAgain", f, {0.5f, 0}, {-220, 100}, kButtonEdge, "Ui/Buttons/again", [ps] {
        if (ps) ps->OnButtonAgain();
    });
    Button("ButtonExit", f, {0.5f, 0}, {220, 100}, kButtonEdge, "Ui/Buttons/exit", [ps] {
        if (ps) ps->OnButtonExit();
    });
    BuildFinalPanelAdditions(play, f, {0, 100}, kButtonEdge);
    BuildPausePanel(play, canvas);
    (void)theme;
}

// ---- Scenery of each theme

const Color kSky[4] = {
    {0.62f, 0.8f, 0.92f, 1}, {0.95f, 0.82f, 0.62f, 1}, {0.7f, 0.86f, 0.78f, 1}, {0.2f, 0.22f, 0.36f, 1}};

void BuildPlaySceneOf(int theme, bool withBoard) {
    theme = std::clamp(theme, 0, 3);
    // The target the board moves to the current shape, and the rig that follows it.
    GameObject* mast = GameObject::Create("MastTargetObj");
    GameObject::Create("DecoraGroup");
    // The background is built around its group's origin. Levels of most themes move the group onto their shapes
    // with a record of their own; the mountain theme's levels have none, so the group starts where the shapes
    // stand in every level (the place those records give: cell 302 on both axes).
    GameObject* background = GameObject::Create(art::kBackGroundGroupName);
    background->transform().SetPosition(kBoardCentre);
    art::BuildBackground(theme, *background);

    GameObject* rig = GameObject::Create("CameraRig");
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    GameObject* camObj = GameObject::Create("Main Camera", &pivot->transform());
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 45;
    cam->farClipPlane = 1000;
    cam->backgroundColor = kSky[theme];
    // A short start distance: the keeper then holds the camera exactly at the global distance.
    camObj->transform().SetLocalPosition({0, 0, -1});
    auto* orbit = rig->AddComponent<OrbitCameraRig>();
    orbit->Target = mast;
    orbit->Pivot = pivot;
    orbit->MoveSpeed = 3;
    orbit->TurnSmoothing = 6;
    // The introduction swings the tilt up to its maximum and then down until it rests on the lower bound, so that
    // bound is the first view of the game: looking down on the shape at a comfortable angle.
    orbit->TiltMin = kPlayTiltMin;
    orbit->TiltMax = kPlayTiltMax;
    auto* keeper = rig->AddComponent<CameraDistanceKeeper>();
    keeper->Pivot = pivot;
    keeper->Cam = camObj;

    // The play controller runs first, the board after it; the exit does not depend on that order.
    GameObject* control = GameObject::Create("PlayControl");
    auto* play = control->AddComponent<PlayScript>();
    play->ViewCamera = cam;
    play->TiltLowestInPlay = kPlayTiltLowest;
    control->AddComponent<OccluderFade>()->Cam = cam;
    GameObject* scripts = GameObject::Create("Scripts");
    if (withBoard) scripts->AddComponent<MakeCube>();

    BuildHud(play, theme);
    BuildKeyCursor();
}

// ---- Celebration: the art's firework pieces, each given its timing by piece name.

void BuildCelebration(GameObject& root) {
    art::BuildCelebrationTemplate(root);
    for (const CelebrationPiece& p : CelebrationPieces()) {
        Transform* t = root.transform().Find(p.piece);
        if (!t) continue;
        auto* timing = t->gameObject()->AddComponent<FireworkPiece>();
        timing->delay = p.delay;
        timing->bodyName = p.body;
    }
}

}  // namespace

void BuildPlayScene(int t, bool withBoard) {
    BuildPlaySceneOf(t, withBoard);
}

void RegisterPlayScenes() {
    for (int t = 0; t < 4; ++t)
        SceneRegistry::Register("MainGame" + std::to_string(t), [t] { BuildPlaySceneOf(t, true); });
}

void RegisterPlayTemplates() {
    Resources::RegisterPrefab(art::kCelebrationPath, BuildCelebration);
}

}  // namespace tessera
