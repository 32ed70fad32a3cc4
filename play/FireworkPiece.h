#pragma once
// A celebration piece pushed by a constant force: after its delay it hides the first active object of its body
// name (looked up over the whole scene), turns its body kinematic and switches the force off, once.

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace tessera {

template <class Self>
class FireworkPiece : public Cloneable<Self, Behaviour> {
public:
    Ref<Rigidbody> rig;
    Ref<ConstantForce> cf;
    Ref<GameObject> IsKinematic;  // not used

    // A clone's references still point into its template, so the piece takes its own body and force.
    void Awake() override {
        GameObject* g = this->gameObject();
        if (!rig || rig->gameObject() != g) rig = g->template GetComponent<Rigidbody>();
        if (!cf || cf->gameObject() != g) cf = g->template GetComponent<ConstantForce>();
    }
    void Start() override { waitLeft_ = Self::kDelay; }
    void Update() override {
        if (stopped_) return;
        waitLeft_ -= Time::deltaTime();
        if (waitLeft_ > 0) return;
        stopped_ = true;
        if (Self::kBodyName[0] != '\0') {
            if (GameObject* body = GameObject::Find(Self::kBodyName))
                body->SetActive(false);
            else
                Log::Line(std::string("no active ") + Self::kBodyName + " left to hide");
        }
        if (Rigidbody* r = rig.get()) r->isKinematic = true;
        if (ConstantForce* f = cf.get()) f->enabled = false;
    }
    bool Stopped() const { return stopped_; }

private:
    float waitLeft_ = 0;
    bool stopped_ = false;
};

}  // namespace tessera
