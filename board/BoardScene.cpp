#include "board/BoardScene.h"

#include "board/MakeCube.h"
#include "platform/Object.h"

namespace tessera {

MakeCube* BuildBoardScene() {
    GameObject::Create("MastTargetObj");
    GameObject::Create("DecoraGroup");
    GameObject::Create("BackGroundGroup");
    // Last, so that its scene start finds the others even outside a scene build.
    GameObject* scripts = GameObject::Create("Scripts");
    return scripts->AddComponent<MakeCube>();
}

}  // namespace tessera
