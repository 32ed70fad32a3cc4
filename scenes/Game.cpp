#include "scenes/Game.h"

#include "scenes/PlayScenes.h"
#include "scenes/StartScene.h"

namespace tessera {

void RegisterGame() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStartScene();
    RegisterPlayScenes();
}

}  // namespace tessera
