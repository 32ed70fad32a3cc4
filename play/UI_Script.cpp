/*
 * Lays out the play screen's title, bar and four texts from the window size in Start, then copies
 * the shared companion values into them in OnGui. The layout is designed for a width of 1080 and
 * scaled by the window's width alone. Objects are looked up by path, and a missing one is skipped.
 */
#include "play/UI_Script.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "state/GameState.h"

namespace tessera {

void UI_Script::Start() {
    float W = float(Device::screenWidth());
    float H = float(Device::screenHeight());
    // A window 540 wide gives 0.5: the bars become 450 pixels long and the font size 22.
    float s = W / 1080.0f;
    Game().companions.levelText.clear();
    Game().companions.tilesText.clear();
    Game().companions.timeText.clear();
    Game().companions.bestText.clear();
    if (GameObject* g = GameObject::Find("/Canvas/TitleImage")) {
        g->transform().SetLocalScale({s, s, 1});
        PlaceOnScreen(g, {std::floor(W / 2), H - 72.5f * s});
    }
    const char* bars[2] = {"/Canvas/ProgressBarBack", "/Canvas/ProgressBar"};
    const float barHeights[2] = {22, 20};
    for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Find(bars[i]);
        if (i == 0)
            Log::Line("Screen = " + FloatText(W) + " " + FloatText(H) + " " + FloatText(s) + " " + FloatText(135 * s));
        if (!g) continue;
        // The scale must be set before SetScreenSize, which divides by it. An x scale of 1 here
        // makes the full length stand for a progress of 1.
        g->transform().SetLocalScale({1, s, 2});
        SetScreenSize(g, {900 * s, barHeights[i] * s});
        PlaceOnScreen(g, {35 * s, H - 135 * s});
    }
    const char* texts[4] = {"/Canvas/TextLevel", "/Canvas/TextTiles", "/Canvas/TextTime", "/Canvas/TextBest"};
    int fontSize = int(44 * s);
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Find(texts[i]);
        if (!g) continue;
        // TextPos holds pairs of x and distance from the top; the subtraction from H is needed
        // because screen y counts from the bottom.
        PlaceOnScreen(g, {TextPos[i * 2] * s, H - TextPos[i * 2 + 1] * s});
        if (UiText* t = g->GetComponent<UiText>()) t->fontSize = fontSize;
    }
}

void UI_Script::OnGui() {
    GameObject* level = GameObject::Find("/Canvas/TextLevel");
    // Without the level text nothing is refreshed, the bar included.
    if (!level) return;
    const std::string* values[4] = {&Game().companions.levelText, &Game().companions.tilesText,
                                    &Game().companions.timeText, &Game().companions.bestText};
    const char* texts[4] = {"/Canvas/TextLevel", "/Canvas/TextTiles", "/Canvas/TextTime", "/Canvas/TextBest"};
    for (int i = 0; i < 4; ++i)
        if (GameObject* g = GameObject::Find(texts[i]))
            if (UiText* t = g->GetComponent<UiText>()) t->text = *values[i];
    if (GameObject* bar = GameObject::Find("/Canvas/ProgressBar")) {
        Vec3 s = bar->transform().localScale();
        // Only the x scale changes, so a progress of 0.25 shows a quarter of the length set in
        // Start.
        s.x = Game().companions.progress;
        bar->transform().SetLocalScale(s);
    }
}

void UI_Script::ButtonProc1() {
    Log::Line("B1 OK");
}

}  // namespace tessera
