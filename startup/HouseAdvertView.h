#pragma once
// What the offline advert service shows: a banner at the bottom of the screen and a full-screen card with a close
// button, both advertising the game's own styles and themes. Lives as long as the start scene's script.

#include "platform/Object.h"

namespace tessera {

class HouseAdvertView : public Cloneable<HouseAdvertView, Behaviour> {
public:
    Ref<GameObject> Banner;
    Ref<GameObject> Card;
    int BannerPick = -1;  // which style the banner shows; moves on each time a banner appears
    int CardPick = -1;    // which theme the card shows

    void Awake() override;
    void LateUpdate() override;
    void CloseCard();

private:
    void ShowBanner(bool on);
    void ShowCard(bool on);
};

}  // namespace tessera
