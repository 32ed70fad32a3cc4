#include "play/FireworkPiece.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace tessera {

const std::array<CelebrationPiece, 8>& CelebrationPieces() {
    // The names are the template's; two pieces share "MeshRenderer2", so the first to stop hides either body.
    static const std::array<CelebrationPiece, 8> pieces = {{{"Firecracker1", "MeshRenderer1", 7},
                                                            {"Firecracker2", "MeshRenderer2", 5},
                                                            {"Firecracker3", "MeshRenderer3", 10},
                                                            {"Rocket1", "MeshRenderer", 3},
                                                            {"Rocket2", "MeshRenderer2", 3},
                                                            {"Rocket3", "", 2},
                                                            {"Rocket4", "MeshRenderer4", 3},
                                                            {"Rocket5", "MeshRenderer5", 3}}};
    return pieces;
}

// A clone's references still point into its template, so the piece takes its own body and force.
void FireworkPiece::Awake() {
    GameObject* g = gameObject();
    if (!rig || rig->gameObject() != g) rig = g->GetComponent<Rigidbody>();
    if (!cf || cf->gameObject() != g) cf = g->GetComponent<ConstantForce>();
}

void FireworkPiece::Update() {
    if (stopped_) return;
    waitLeft_ -= Time::deltaTime();
    if (waitLeft_ > 0) return;
    stopped_ = true;
    if (!bodyName.empty()) {
        if (GameObject* body = GameObject::Find(bodyName))
            body->SetActive(false);
        else
            Log::Line("no active " + bodyName + " left to hide");
    }
    if (Rigidbody* r = rig.get()) r->isKinematic = true;
    if (ConstantForce* f = cf.get()) f->SetEnabled(false);
}

}  // namespace tessera
