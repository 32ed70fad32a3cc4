/*
 * Builds a small two-line panel on its own canvas and shows it for a limited time when the
 * settings report a save problem. Awake makes the objects and leaves the panel hidden; from then
 * on Update alone decides whether it is seen, using a latch for the current failure and a
 * countdown.
 */
#include "startup/SaveNotice.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "state/Texts.h"

namespace tessera {

namespace {
constexpr float kRefWidth = 1080, kRefHeight = 1920;

RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

UiText* Line(GameObject* parent, const char* name, float y, int size) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    Place(g, {0.5f, 0.5f}, {0, y}, {900, 70});
    auto* t = g->AddComponent<UiText>();
    t->fontSize = size;
    t->color = {0.98f, 0.95f, 0.86f, 1};  // light on the dark plate
    return t;
}
}  // namespace

SaveNotice* SaveNotice::Attach() {
    // Only root objects are searched, which is enough because the notice is created without a
    // parent.
    for (const auto& root : Engine::Get().Roots())
        if (root->Alive())
            if (auto* n = root->GetComponent<SaveNotice>()) return n;
    return GameObject::Create("SaveNotice")->AddComponent<SaveNotice>();
}

void SaveNotice::Awake() {
    GameObject* root = gameObject();
    root->SetKeepAcrossLoads();
    // Over the scene's canvases and its immediate pass, under an advert card made later.
    root->AddComponent<Canvas>()->sortingOrder = Canvas::kOverGuiOrder;
    auto* rt = root->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // Low on the screen: clear of the play scene's strip and its first message, of the menu's cards and buttons, and of
    // an advert banner.
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    Place(panel, {0.5f, 0.27f}, {0, 0}, {980, 220});
    auto* plate = panel->AddComponent<UiImage>();
    plate->sprite = Resources::LoadSprite("Ui/Panels/panel_hud");
    plate->raycastTarget = false;
    // The lines sit 85 units apart in boxes 70 high, which leaves 15 units between them.
    Title = Line(panel, "Title", 40, 56);
    Body = Line(panel, "Body", -45, 44);
    panel->SetActive(false);
    Panel = panel;
    Fit();
}

bool SaveNotice::Showing() const {
    return Panel && Panel->activeSelf();
}

// The smaller ratio keeps the whole layout on screen: 720 x 1920 gives min(0.67, 1) = 0.67. A zero
// size falls back to 1. The canvas must already be attached.
void SaveNotice::Fit() {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    float s = std::min(w / kRefWidth, h / kRefHeight);
    gameObject()->GetComponent<Canvas>()->scaleFactor = s > 0 ? s : 1.0f;
}

void SaveNotice::Update() {
    const bool failing = !Engine::Get().settings().SaveProblem().empty();
    if (failing && !told_) {
        told_ = true;
        left_ = kShowSeconds;
        Log::Line("Save notice shown");
    }
    // Clears only the latch: a notice already on screen runs out its time even if saving recovers.
    if (!failing) told_ = false;
    if (left_ > 0) {
        left_ -= Time::unscaledDeltaTime();
        if (left_ > 0) Engine::Get().WakeIn(left_);
    }
    const bool show = left_ > 0;
    // Set on each update, so a language change reaches a visible notice too.
    if (Title) Title->text = Texts::CannotSave.Get();
    if (Body) Body->text = Texts::KeepsTrying.Get();
    if (GameObject* panel = Panel.get(); panel && panel->activeSelf() != show) panel->SetActive(show);
    Fit();
}

}  // namespace tessera
