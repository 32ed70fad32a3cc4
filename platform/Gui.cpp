/*
 * Answers immediate GUI calls and records what is to be drawn. A button tests the pointer at the
 * moment of the call, returns the click and adds a command to the list held by the engine.
 */
#include "platform/Gui.h"

#include "platform/Device.h"
#include "platform/Engine.h"

namespace tessera {

namespace {
GuiSkin& DefaultSkin() {
    static GuiSkin s;
    return s;
}
// Pointer in GUI coordinates (origin top left).
Vec2 GuiPointer(Vec2 p) {
    // With a screen height of 800, a pointer at y = 100 from the bottom becomes 700 from the top.
    return {p.x, float(Device::screenHeight()) - p.y};
}

// A click is a release inside the rectangle during this frame; nothing is remembered between
// calls.
bool ButtonLogic(Rect r, bool* hot) {
    InputState& in = Engine::Get().input();
    bool inside = !in.taken && r.Contains(GuiPointer(in.mousePosition));
    *hot = inside && in.mouseHeld[0];
    return inside && in.mouseUp[0];
}

// Frame empties the list right before the OnGui calls, so commands pushed from Update are lost.
void Push(GuiCommand c) {
    Engine::Get().guiCommands().push_back(std::move(c));
}
}  // namespace

GuiSkin* Gui::skin() {
    GuiSkin* s = Engine::Get().guiSkin();
    return s ? s : &DefaultSkin();
}
// The skin is not owned and must outlive its use here.
void Gui::SetSkin(GuiSkin* s) {
    Engine::Get().guiSkin() = s;
}

void Gui::Label(Rect r, const std::string& text) {
    Label(r, text, skin()->label);
}
void Gui::Label(Rect r, const std::string& text, const GuiStyle& style) {
    Push({GuiCommand::Kind::Label, r, text, nullptr, style, false});
}

bool Gui::Button(Rect r, const std::string& text) {
    bool hot = false;
    bool clicked = ButtonLogic(r, &hot);
    Push({GuiCommand::Kind::Button, r, text, nullptr, skin()->button, hot});
    return clicked;
}

bool Gui::Button(Rect r, const std::shared_ptr<Texture>& image) {
    return Button(r, image, skin()->button);
}

bool Gui::Button(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
    bool hot = false;
    bool clicked = ButtonLogic(r, &hot);
    Push({GuiCommand::Kind::Button, r, "", image, style, hot});
    return clicked;
}

void Gui::DrawTexture(Rect r, const std::shared_ptr<Texture>& image) {
    Push({GuiCommand::Kind::Texture, r, "", image, skin()->label, false});
}

const std::vector<GuiCommand>& Gui::Commands() {
    return Engine::Get().guiCommands();
}

}  // namespace tessera
