#pragma once
// The scene "MainGame" that the older level screens load: it hands their choice to the play scenes, which read
// SelThemes and SelLevelB, and opens the theme's play scene "MainGame0" ... "MainGame3".

#include <string>

#include "platform/Object.h"

namespace tessera {

class MainGameScript : public Cloneable<MainGameScript, Behaviour> {
public:
    void Start() override;
    // Copies the choice into the play statics; returns the play scene to open.
    static std::string TakeChoice();
};

}  // namespace tessera
