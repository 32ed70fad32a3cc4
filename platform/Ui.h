#pragma once
// Canvas interface: rectangles anchored in their parent, images, texts, buttons with click handlers, a scroll view,
// and the selected object. Positions in screen pixels, origin at the bottom left.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Gui.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/TextLayout.h"

namespace tessera {

// The root of an interface tree; fills the screen. scaleFactor multiplies sizes and offsets of its children.
class Canvas : public Cloneable<Canvas> {
public:
    float scaleFactor = 1;
    // Canvases are drawn, and hit, by this order, then in the order of their roots: the last one is on top.
    int sortingOrder = 0;
    // From this order on a canvas is drawn over the immediate GUI pass too (adverts lie over everything).
    static constexpr int kOverGuiOrder = 1000;
    // While an active modal canvas is on top, it takes every pointer press, the wheel and the keys: neither the
    // canvases below it nor the scripts that read the input see them. Escape then calls onBack.
    bool modal = false;
    std::function<void()> onBack;
    // Keeps the strip at the bottom of the screen free for the advert service's banner while one shows.
    bool reserveBanner = false;
    // Pixels at the bottom of the screen that the canvas leaves free.
    float BottomInset() const;

protected:
    unsigned EngineRoles() const override { return kCanvasRole; }
};

struct CanvasRoot {
    Canvas* canvas;
    GameObject* object;
};
// Active canvases in the order they are drawn and hit: sorting order, then root and sibling order.
std::vector<CanvasRoot> CanvasesInDrawOrder();

class RectTransform : public Cloneable<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // The rectangle on screen (follows parents up to the canvas, using the transform's local scale).
    Rect ScreenRect() const;
};

class UiImage : public Cloneable<UiImage> {
public:
    std::shared_ptr<Texture> sprite;
    Color color{};
    bool raycastTarget = true;
    float fillAmount = 1;
};

class UiText : public Cloneable<UiText> {
public:
    std::string text;
    int fontSize = 28;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Off: one line, shrunk (and at last cut with an ellipsis) to fit its box. On: broken into lines at the box's
    // width.
    bool wrap = false;
    // What is drawn in a box of the given size at a font size of px pixels.
    FittedText Fitted(float px, Rect box) const;
};

class UiButton : public Cloneable<UiButton> {
public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    bool pressed = false;  // pointer went down on it and is still held
    bool hover = false;
    void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void Click();
};

class ScrollRect : public Cloneable<ScrollRect> {
public:
    // How far a drag may take the content: anywhere; back inside the view on release; never past the view's ends.
    enum class MovementType { Unrestricted, Elastic, Clamped };
    MovementType movementType = MovementType::Unrestricted;
    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = false;
    Vec2 velocity{};
    bool dragging = false;
};

struct EventSystem {
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* g);
    // Routes the frame's primary pointer to canvas buttons and scroll views (called by the engine each frame).
    static void ProcessPointer();
    // What a press at p would land on: the topmost object that takes taps there, on the topmost modal canvas or
    // above it; nullptr for none.
    static GameObject* ObjectAt(Vec2 p);
};

}  // namespace tessera
