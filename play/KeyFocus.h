#pragma once
// Keyboard use of a panel's buttons: the arrow keys move a visible frame over rows of buttons, Enter or Space
// presses the one framed. The frame stays hidden until a key is used, so touch and mouse players never see it.

#include <vector>

#include "platform/Object.h"

namespace tessera {

class KeyFocus {
public:
    // Buttons in rows; each shares its parent with the frame, which is drawn before them (behind).
    std::vector<std::vector<Ref<GameObject>>> rows;
    Ref<GameObject> frame;
    float margin = 26;         // canvas units the frame reaches beyond the button
    bool spacePresses = true;  // off where Space has a job of its own
    int row = 0, col = 0;
    bool shown = false;

    // Reads this frame's keys; true when one of them was used.
    bool Update();
    void Hide();
    // The framed button, or null.
    GameObject* Current() const;
    // Puts the frame on the current button, shown or not as `shown` says.
    void Place();
};

}  // namespace tessera
