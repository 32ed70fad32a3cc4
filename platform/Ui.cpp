#include "platform/Ui.h"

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
        if (canvas) return Rect(0, 0, float(Device::screenWidth()) / s, float(Device::screenHeight()) / s);
        pr = Rect(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
    } else {
        pr = RectIn(prt, sf, &ps);
    }
    // Lay out in the parent's own units, then carry the result through the parent's scale.
    float pw = ps.x != 0 ? pr.width / ps.x : 0;
    float ph = ps.y != 0 ? pr.height / ps.y : 0;
    Vec3 sc = g->transform().localScale;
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

template <class T>
void Collect(GameObject* g, std::vector<T*>& out) {
    if (!g->Alive() || !g->activeSelf()) return;
    if (auto* c = g->GetComponent<T>())
        if (c->enabled) out.push_back(c);
    for (int i = 0; i < g->transform().childCount(); ++i) Collect(g->transform().GetChild(i)->gameObject(), out);
}
}  // namespace

Rect RectTransform::ScreenRect() const {
    float sf = 1;
    Vec2 acc{1, 1};
    Rect r = RectIn(this, &sf, &acc);
    return Rect(r.x * sf, r.y * sf, r.width * sf, r.height * sf);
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

void EventSystem::ProcessPointer() {
    InputState& in = Engine::Get().input();
    if (!in.mouseDown[0] && !in.mouseUp[0] && !in.mouseHeld[0] && !gPressed) return;
    std::vector<UiButton*> buttons;
    std::vector<ScrollRect*> scrolls;
    for (auto& r : Engine::Get().Roots()) {
        if (!r->GetComponentInChildren<Canvas>()) continue;
        Collect(r.get(), buttons);
        Collect(r.get(), scrolls);
    }
    auto hit = [&](Component* c) {
        auto* rt = c->gameObject()->GetComponent<RectTransform>();
        return rt && rt->ScreenRect().Contains(in.mousePosition);
    };
    if (in.mouseDown[0]) {
        // Drawn last is on top.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->interactable && hit(*it)) {
                gPressed = *it;
                (*it)->pressed = true;
                break;
            }
        if (!gPressed)
            for (auto it = scrolls.rbegin(); it != scrolls.rend(); ++it)
                if (hit(*it)) {
                    gDragging = *it;
                    (*it)->dragging = true;
                    break;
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
            if (b->interactable && hit(b)) {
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
}

}  // namespace tessera
