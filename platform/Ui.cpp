#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"

namespace tessera {

namespace {
Ref<GameObject> gSelected;
Ref<UiButton> gPressed;
Ref<ScrollRect> gDragging;

// Rect in canvas units; sf receives the canvas scale and acc the product of the local scales from the canvas down
// to this object, so that a scaled panel carries its children with it.
Rect RectIn(const RectTransform* rt, float* sf, Vec2* acc) {
    GameObject* g = rt->gameObject();
    Transform* p = g->transform().parent();
    Rect pr;
    Vec2 ps{1, 1};
    const RectTransform* prt = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = g->GetComponent<Canvas>();
    if (canvas || !prt) {
        float s = canvas ? canvas->scaleFactor : 1.0f;
        if (s <= 0) s = 1;
        *sf = s;
        *acc = {1, 1};
        if (canvas) {
            float inset = std::clamp(canvas->BottomInset(), 0.0f, float(Device::screenHeight()));
            return Rect(0, inset / s, float(Device::screenWidth()) / s, (float(Device::screenHeight()) - inset) / s);
        }
        pr = Rect(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
    } else {
        pr = RectIn(prt, sf, &ps);
    }
    // Lay out in the parent's own units, then carry the result through the parent's scale.
    float pw = ps.x != 0 ? pr.width / ps.x : 0;
    float ph = ps.y != 0 ? pr.height / ps.y : 0;
    Vec3 sc = g->transform().localScale();
    float w = (rt->anchorMax.x - rt->anchorMin.x) * pw + rt->sizeDelta.x;
    float h = (rt->anchorMax.y - rt->anchorMin.y) * ph + rt->sizeDelta.y;
    float px = pw * (rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x) + rt->anchoredPosition.x;
    float py = ph * (rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y) + rt->anchoredPosition.y;
    *acc = {ps.x * sc.x, ps.y * sc.y};
    w *= acc->x;
    h *= acc->y;
    float cx = pr.x + px * ps.x, cy = pr.y + py * ps.y;
    return Rect(cx - w * rt->pivot.x, cy - h * rt->pivot.y, w, h);
}

// Screen pixels that one unit of the content's anchored position moves it by (canvas and parent scales).
float PixelsPerUnit(RectTransform* rt, bool vertical) {
    float& coord = vertical ? rt->anchoredPosition.y : rt->anchoredPosition.x;
    auto edge = [&] {
        Rect r = rt->ScreenRect();
        return vertical ? r.y : r.x;
    };
    float before = edge();
    coord += 1;
    float d = edge() - before;
    coord -= 1;
    return d > 0 ? d : 1.0f;
}

// Moves the content back so that it covers the scroll view along the scrolled axes (or, when smaller, stays inside).
void KeepInside(ScrollRect* s) {
    GameObject* content = s->content.get();
    auto* crt = content ? content->GetComponent<RectTransform>() : nullptr;
    auto* vrt = s->gameObject()->GetComponent<RectTransform>();
    if (!crt || !vrt) return;
    Rect c = crt->ScreenRect(), v = vrt->ScreenRect();
    auto shift = [](float cMin, float cSize, float vMin, float vSize) {
        float lo = cSize >= vSize ? vMin + vSize - cSize : vMin;
        float hi = cSize >= vSize ? vMin : vMin + vSize - cSize;
        return cMin < lo ? lo - cMin : (cMin > hi ? hi - cMin : 0.0f);
    };
    if (s->horizontal) crt->anchoredPosition.x += shift(c.x, c.width, v.x, v.width) / PixelsPerUnit(crt, false);
    if (s->vertical) crt->anchoredPosition.y += shift(c.y, c.height, v.y, v.height) / PixelsPerUnit(crt, true);
}

void FindCanvases(GameObject* g, std::vector<CanvasRoot>& out) {
    if (!g->Alive() || !g->activeSelf()) return;
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back({c, g});
        return;
    }
    for (int i = 0; i < g->transform().childCount(); ++i) FindCanvases(g->transform().GetChild(i)->gameObject(), out);
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Whether the pointer lands on g itself: a picture that takes taps, a button or a scroll view (with or without a
// picture).
bool TakesTaps(GameObject* g) {
    if (auto* img = g->GetComponent<UiImage>(); img && img->enabled() && img->raycastTarget) return true;
    if (auto* b = g->GetComponent<UiButton>(); b && b->enabled()) return true;
    auto* s = g->GetComponent<ScrollRect>();
    return s && s->enabled();
}

// The object drawn last under p in g's tree: children after their parent, later siblings over earlier ones, and
// nothing outside the scroll view that clips it.
GameObject* TopmostAt(GameObject* g, Vec2 p, const Rect* clip) {
    if (!g->Alive() || !g->activeSelf()) return nullptr;
    auto* rt = g->GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
    Rect inner;
    const Rect* childClip = clip;
    if (auto* sr = g->GetComponent<ScrollRect>(); sr && sr->enabled()) {
        inner = clip ? Intersect(*clip, r) : r;
        childClip = &inner;
    }
    for (int i = g->transform().childCount() - 1; i >= 0; --i)
        if (GameObject* hit = TopmostAt(g->transform().GetChild(i)->gameObject(), p, childClip)) return hit;
    if (rt && TakesTaps(g) && r.Contains(p) && (!clip || clip->Contains(p))) return g;
    return nullptr;
}

template <class T>
T* InSelfOrParents(GameObject* g) {
    for (; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
        if (auto* c = g->GetComponent<T>(); c && c->enabled()) return c;
        if (g->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The object that takes a tap at p: the topmost one of the topmost canvas that has one there.
GameObject* HitAt(const std::vector<CanvasRoot>& canvases, size_t from, Vec2 p) {
    for (size_t i = canvases.size(); i-- > from;)
        if (GameObject* hit = TopmostAt(canvases[i].object, p, nullptr)) return hit;
    return nullptr;
}
}  // namespace

Rect RectTransform::ScreenRect() const {
    float sf = 1;
    Vec2 acc{1, 1};
    Rect r = RectIn(this, &sf, &acc);
    return Rect(r.x * sf, r.y * sf, r.width * sf, r.height * sf);
}

FittedText UiText::Fitted(float px, Rect box) const {
    int size = int(std::lround(px));
    if (wrap) return {text, size};
    return FitText(text, size, box.width, box.height, MinFittedPx(size));
}

void UiButton::Click() {
    if (!onClick.empty()) Audio::Play(Sound::Button);
    auto handlers = onClick;  // a handler may change the list
    for (auto& f : handlers)
        if (f) f();
}

GameObject* EventSystem::currentSelectedGameObject() {
    return gSelected.get();
}
void EventSystem::SetSelectedGameObject(GameObject* g) {
    gSelected = g;
}

float Canvas::BottomInset() const {
    return reserveBanner ? Ads::Service().BannerHeight() : 0.0f;
}

std::vector<CanvasRoot> CanvasesInDrawOrder() {
    // The walk visits every object of the scene; its answer stands while no object changed its active flag or
    // parent, no canvas came or went, and no canvas was switched or reordered.
    Engine& e = Engine::Get();
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    mix(reinterpret_cast<uintptr_t>(&e));
    mix(e.canvasEpoch());
    mix(GameObject::HierarchyStamp());
    mix(e.Roots().size());
    for (Canvas* c : e.Canvases()) {
        mix(reinterpret_cast<uintptr_t>(c));
        mix(uint64_t(c->Alive()) | uint64_t(c->enabled()) << 1 | uint64_t(uint32_t(c->sortingOrder)) << 2);
    }
    static uint64_t cachedKey = 0;
    static std::vector<CanvasRoot> cached;
    if (key == cachedKey && cachedKey != 0) return cached;
    std::vector<CanvasRoot> canvases;
    for (auto& r : e.Roots()) FindCanvases(r.get(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasRoot& a, const CanvasRoot& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    cachedKey = key;
    cached = canvases;
    return canvases;
}

namespace {
size_t ModalFrom(const std::vector<CanvasRoot>& canvases) {
    size_t from = 0;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i].canvas->modal) from = i;
    return from;
}
}  // namespace

GameObject* EventSystem::ObjectAt(Vec2 p) {
    std::vector<CanvasRoot> canvases = CanvasesInDrawOrder();
    return HitAt(canvases, ModalFrom(canvases), p);
}

void EventSystem::ProcessPointer() {
    InputState& in = Engine::Get().input();
    std::vector<CanvasRoot> canvases = CanvasesInDrawOrder();
    // Nothing below the topmost modal canvas hears the pointer.
    size_t from = 0;
    Canvas* modal = nullptr;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i].canvas->modal) {
            from = i;
            modal = canvases[i].canvas;
        }
    auto takeInput = [&] {
        if (!modal) return;
        in.taken = true;
        if (in.keyDown[int(Key::Escape)] && modal->onBack) {
            auto back = modal->onBack;  // the handler may hide the canvas
            back();
        }
    };
    if (!in.mouseDown[0] && !in.mouseUp[0] && !in.mouseHeld[0] && !gPressed) {
        takeInput();
        return;
    }
    GameObject* hit = HitAt(canvases, from, in.mousePosition);
    UiButton* hitButton = hit ? InSelfOrParents<UiButton>(hit) : nullptr;
    if (in.mouseDown[0]) {
        if (hitButton && hitButton->interactable) {
            gPressed = hitButton;
            hitButton->pressed = true;
        } else if (ScrollRect* s = hit && !hitButton ? InSelfOrParents<ScrollRect>(hit) : nullptr) {
            gDragging = s;
            s->dragging = true;
        }
    }
    if (in.mouseHeld[0] && gDragging) {
        ScrollRect* s = gDragging.get();
        if (GameObject* content = s->content.get())
            if (auto* crt = content->GetComponent<RectTransform>()) {
                // The content follows the pointer on screen, whatever the canvas scale.
                if (s->horizontal) crt->anchoredPosition.x += in.mouseDelta.x / PixelsPerUnit(crt, false);
                if (s->vertical) crt->anchoredPosition.y += in.mouseDelta.y / PixelsPerUnit(crt, true);
                s->velocity = in.mouseDelta * 60.0f;
                if (s->movementType == ScrollRect::MovementType::Clamped) KeepInside(s);
            }
    }
    if (in.mouseUp[0]) {
        if (UiButton* b = gPressed.get()) {
            b->pressed = false;
            // Released over the same button, and it is still the one on top there.
            if (b->interactable && b == hitButton) {
                gSelected = b->gameObject();
                b->Click();
            }
        }
        gPressed.reset();
        if (ScrollRect* s = gDragging.get()) {
            s->dragging = false;
            if (s->movementType == ScrollRect::MovementType::Elastic) KeepInside(s);
        }
        gDragging.reset();
    }
    takeInput();
}

}  // namespace tessera
