#pragma once
// What the offline advert service shows: a banner at the bottom of the screen and a full-screen card with a close
// button, both advertising the game's own styles and themes. Lives as long as the start scene's script.
// Both are laid out for a 1080 x 1920 screen and scaled to fit the real one, like the scenes' canvases. The banner
// shows only over a scene that keeps the strip free for it; the card takes every tap and Escape until it is closed,
// and belongs to the scene it appeared over.

#include <string>

#include "platform/Object.h"

namespace tessera {

class HouseAdvertView : public Cloneable<HouseAdvertView, Behaviour> {
public:
    Ref<GameObject> Banner;
    Ref<GameObject> Card;
    int BannerPick = -1;  // which style the banner shows; moves on each time a banner appears
    int CardPick = -1;    // which theme the card shows

    // Canvas units of the close button's edge: never below a finger's 48 pixels.
    static float CloseButtonEdge(float canvasScale);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void CloseCard();

private:
    void Fit();
    void ShowBanner(bool on);
    void ShowCard(bool on);
    std::string cardScene_;  // the scene the card appeared over
    long cardFrame_ = 0;     // the frame it appeared in
};

}  // namespace tessera
