/*
 * Turns key presses into moves of a frame over rows of buttons and clicks on the framed one.
 * Update reads the keys, changes row and col, and calls Place to fit the frame to the button that
 * Current finds. While the frame is hidden, a key only reveals it.
 */
#include "play/KeyFocus.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Ui.h"

namespace tessera {

GameObject* KeyFocus::Current() const {
    if (row < 0 || row >= int(rows.size())) return nullptr;
    const auto& r = rows[size_t(row)];
    if (col < 0 || col >= int(r.size())) return nullptr;
    return r[size_t(col)].get();
}

void KeyFocus::Hide() {
    shown = false;
    if (GameObject* f = frame.get()) f->SetActive(false);
}

bool KeyFocus::Update() {
    if (rows.empty()) return false;
    int dr = 0, dc = 0;
    if (Input::GetKeyDown(Key::Up)) dr = -1;
    if (Input::GetKeyDown(Key::Down)) dr = 1;
    if (Input::GetKeyDown(Key::Left)) dc = -1;
    if (Input::GetKeyDown(Key::Right)) dc = 1;
    const bool press = Input::GetKeyDown(Key::Return) || (spacePresses && Input::GetKeyDown(Key::Space));
    if (!dr && !dc && !press) return false;
    if (!shown) {
        // The first key only shows where the frame is.
        shown = true;
        Place();
        return true;
    }
    const int rowCount = int(rows.size());
    if (dr) {
        // Keeps the relative place in the row: from a lone button, 0.5 leads to index 2 of five
        // (0.5 * 4 + 0.5 = 2.5, cut to 2).
        const float along = rows[size_t(row)].size() > 1 ? float(col) / float(rows[size_t(row)].size() - 1) : 0.5f;
        // Adding rowCount avoids a negative remainder: up from row 0 of 3 gives 2.
        row = (row + dr + rowCount) % rowCount;
        // The button at about the same place along the new row.
        const int n = int(rows[size_t(row)].size());
        col = std::clamp(int(along * float(n - 1) + 0.5f), 0, std::max(0, n - 1));
    }
    if (dc) {
        const int n = int(rows[size_t(row)].size());
        if (n > 0) col = (col + dc + n) % n;
    }
    Place();
    // Comes after the move, so an arrow and a press in one frame click the newly framed button.
    if (press)
        if (GameObject* g = Current())
            if (auto* b = g->GetComponent<UiButton>(); b && b->interactable && g->activeInHierarchy()) b->Click();
    return true;
}

void KeyFocus::Place() {
    GameObject* f = frame.get();
    GameObject* g = Current();
    if (!f || !g) return;
    auto* fr = f->GetComponent<RectTransform>();
    auto* gr = g->GetComponent<RectTransform>();
    if (!fr || !gr) return;
    fr->anchorMin = gr->anchorMin;
    fr->anchorMax = gr->anchorMax;
    fr->pivot = gr->pivot;
    fr->anchoredPosition = gr->anchoredPosition;
    // The margin counts on both sides: 26 adds 52 to width and height.
    fr->sizeDelta = {gr->sizeDelta.x + 2 * margin, gr->sizeDelta.y + 2 * margin};
    f->SetActive(shown);
}

}  // namespace tessera
