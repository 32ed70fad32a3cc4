/*
 * Registers a builder for the opening scene, which holds a tagged camera set back to z = -10 and
 * two objects that carry the start script and the house advert view.
 */
#include "scenes/StartScene.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "scenes/Game.h"
#include "startup/HouseAdvertView.h"
#include "startup/StartScript.h"

namespace tessera {

namespace {
void BuildStartScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetLocalPosition({0, 0, -10});

    GameObject::Create("StartScript")->AddComponent<StartScript>();
    GameObject::Create("HouseAdverts")->AddComponent<HouseAdvertView>();
}
}  // namespace

void RegisterStartScene() {
    SceneRegistry::Register(kStartScene, BuildStartScene);
}

}  // namespace tessera
