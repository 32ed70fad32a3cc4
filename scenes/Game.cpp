#include "scenes/Game.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "scenes/BoardTemplates.h"

namespace tessera {

namespace {
void BuildStartScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().localPosition = {0, 0, -10};
}
}  // namespace

void RegisterGame() {
    static bool done = false;
    if (done) return;
    done = true;
    SceneRegistry::Register(kStartScene, BuildStartScene);
    RegisterBoardTemplates();
}

}  // namespace tessera
