#pragma once
// Small builders for canvas nodes: a rectangle anchored in its parent, a picture, a label and a button. Sizes and
// offsets are canvas units; anchors and pivots are fractions of the parent.

#include <string>
#include <utility>

#include "platform/Resources.h"
#include "platform/Ui.h"

namespace tessera::ui {

inline GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

// A node that fills its parent.
inline GameObject* Filling(const std::string& name, Transform* parent) {
    GameObject* g = Node(name, parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    g->GetComponent<RectTransform>()->anchorMax = {1, 1};
    return g;
}

inline UiImage* Picture(GameObject* g, const std::string& path) {
    auto* img = g->AddComponent<UiImage>();
    img->sprite = Resources::LoadSprite(path);
    return img;
}

inline UiText* Label(GameObject* g, int fontSize, TextAnchor align, Color color = {0.2f, 0.13f, 0.08f, 1}) {
    auto* t = g->AddComponent<UiText>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    return t;
}

template <class F>
GameObject* Button(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& picture, F onClick) {
    GameObject* g = Node(name, parent, anchor, {0.5f, 0.5f}, pos, size);
    Picture(g, picture);
    g->AddComponent<UiButton>()->AddListener(std::move(onClick));
    return g;
}

}  // namespace tessera::ui
