#include "scenes/Game.h"

#include "scenes/BoardTemplates.h"
#include "scenes/MenuScenes.h"
#include "scenes/OlderLevelScenes.h"
#include "scenes/PlayScenes.h"
#include "scenes/SettingsScene.h"
#include "scenes/StartScene.h"
#include "scenes/art/Templates.h"

namespace tessera {

void RegisterGame() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStartScene();
    RegisterMenuScenes();
    RegisterSettingsScene();
    RegisterOlderLevelScenes();
    RegisterBoardTemplates();
    RegisterPlayScenes();
    // Last, so the finished models and looks take the place of any simpler ones registered above.
    art::RegisterArtTemplates();
    RegisterPlayTemplates();
}

}  // namespace tessera
