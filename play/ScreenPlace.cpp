/*
 * Places and sizes objects in screen pixels by correcting them from where they are now, so their
 * anchors need not be known. For a canvas rectangle the current state is measured, and the
 * difference to the goal is divided by the factor from CanvasScaleOf, which is never zero or
 * negative.
 */
#include "play/ScreenPlace.h"

#include "platform/Ui.h"

namespace tessera {

float CanvasScaleOf(const GameObject* g) {
    for (const Transform* t = &g->transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c->scaleFactor > 0 ? c->scaleFactor : 1;
    return 1;
}

Vec3 ScreenPositionOf(const GameObject* g) {
    if (!g) return {};
    const RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt) return g->transform().position();
    Rect r = rt->ScreenRect();
    return {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y, 0};
}

void PlaceOnScreen(GameObject* g, Vec2 screen) {
    if (!g) return;
    RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt) {
        g->transform().SetPosition({screen.x, screen.y, 0});
        return;
    }
    Vec3 now = ScreenPositionOf(g);
    float s = CanvasScaleOf(g);
    // At canvas scale 2, a pivot 100 pixels left of its goal moves 50 canvas units right.
    rt->anchoredPosition.x += (screen.x - now.x) / s;
    rt->anchoredPosition.y += (screen.y - now.y) / s;
}

void SetScreenSize(GameObject* g, Vec2 size) {
    if (!g) return;
    if (RectTransform* rt = g->GetComponent<RectTransform>()) {
        Rect r = rt->ScreenRect();
        float s = CanvasScaleOf(g);
        // An axis with local scale 0 is skipped below, as the division would fail.
        Vec3 sc = g->transform().localScale();
        // sizeDelta adds to the anchored span; only the difference is changed.
        if (sc.x != 0) rt->sizeDelta.x += (size.x - r.width) / (s * sc.x);
        if (sc.y != 0) rt->sizeDelta.y += (size.y - r.height) / (s * sc.y);
    }
}

}  // namespace tessera
