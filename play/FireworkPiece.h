#pragma once
// The celebration pieces: each is pushed by a constant force and, after its delay, hides the first active object
// of its body name (looked up over the whole scene), turns its body kinematic and switches the force off, once.

#include <array>
#include <string>

#include "platform/Object.h"
#include "platform/Physics.h"

namespace tessera {

// One piece of the celebration template: the child object's name, the body it hides ("" for none), its delay.
struct CelebrationPiece {
    const char* piece;
    const char* body;
    float delay;
};
const std::array<CelebrationPiece, 8>& CelebrationPieces();

class FireworkPiece : public Cloneable<FireworkPiece, Behaviour> {
public:
    float delay = 0;
    std::string bodyName;
    Ref<Rigidbody> rig;
    Ref<ConstantForce> cf;

    void Awake() override;
    void Start() override { waitLeft_ = delay; }
    void Update() override;
    bool Stopped() const { return stopped_; }

private:
    float waitLeft_ = 0;
    bool stopped_ = false;
};

}  // namespace tessera
