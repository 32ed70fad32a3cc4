#pragma once
// One entry of the scrolling level list: its number text, alternating background colour, icon and click action.

#include <string>

#include "platform/Object.h"
#include "platform/Ui.h"

namespace tessera {

class Item : public Cloneable<Item, Behaviour> {
public:
    // Parts of the entry. A clone finds its own by these child names ("Background" is the entry itself).
    Ref<UiText> uiText;
    Ref<UiImage> uiBackground;
    Ref<UiImage> uiIcon;
    Ref<UiButton> uiButton;
    Ref<GameObject> CubeManager;
    Color colors[2] = {{1, 1, 1, 1}, {0.9f, 0.9f, 1, 1}};

    static constexpr const char* kTextName = "Text";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kButtonName = "Button";

    void Awake() override;

    void UpdateItem(int count);
    void myButtonDelegate(int value);

    // count + 1 with at least two digits ("-01", "00", "07", "123").
    static std::string NumberText(int count);
    // "icon001" ... "icon010".
    static std::string IconPath(int count);

private:
    void BindParts();
};

}  // namespace tessera
