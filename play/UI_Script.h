#pragma once
// Lays out a title, a progress bar and four texts by screen size, and copies the texts of Game().companions into them.
// No scene of the game attaches it: the play scene lays out its own HUD.

#include <string>

#include "platform/Object.h"

namespace tessera {

class UI_Script : public Cloneable<UI_Script, Behaviour> {
public:
    void Start() override;
    void OnGui() override;
    void ButtonProc1();

    // x and distance from the top of the level, tiles, time and best texts; the last pair is not used.
    static constexpr float TextPos[10] = {167, 60, 540, 60, 167, 125, 540, 125, 0, 0};
};

}  // namespace tessera
