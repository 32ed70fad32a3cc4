#pragma once
// The immediate GUI pass: labels and buttons drawn from OnGui. Rects are in screen pixels with the origin at the
// TOP left, as immediate GUIs measure (the canvas and the pointer use the bottom left).

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace tessera {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle {
    int fontSize = 24;
    Color textColor{};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::shared_ptr<Texture> background;
};

struct GuiSkin {
    GuiStyle label{24, {1, 1, 1, 1}, TextAnchor::UpperLeft, nullptr};
    GuiStyle button{24, {1, 1, 1, 1}, TextAnchor::MiddleCenter, nullptr};
};

struct GuiCommand {
    enum class Kind { Label, Button, Texture } kind;
    Rect rect;
    std::string text;
    std::shared_ptr<Texture> texture;
    GuiStyle style;
    bool hot = false;  // pointer over it and held
};

struct Gui {
    static GuiSkin* skin();
    static void SetSkin(GuiSkin* s);  // nullptr: the default skin
    static void Label(Rect r, const std::string& text);
    static void Label(Rect r, const std::string& text, const GuiStyle& style);
    // True in the pass where the pointer is released over the button after being pressed on it.
    static bool Button(Rect r, const std::string& text);
    static bool Button(Rect r, const std::shared_ptr<Texture>& image);
    static bool Button(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style);
    static void DrawTexture(Rect r, const std::shared_ptr<Texture>& image);
    // Draw list of the latest pass (for the backend and tests).
    static const std::vector<GuiCommand>& Commands();
};

}  // namespace tessera
