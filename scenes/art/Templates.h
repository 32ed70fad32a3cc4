#pragma once
// Builders of the tile, effect, path and scenery templates and of each theme's background. Nothing here registers
// itself; RegisterArtTemplates() puts every builder under its resource path when the game wants them.

#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Resources.h"
#include "play/FireworkPiece.h"

namespace tessera::art {

inline constexpr const char* kMjCubePath = "MjCube/MjCubeBox_xx";
inline constexpr const char* kFruitCubePath = "FruitCube/FruitCube_xx";
inline constexpr const char* kRingEffectPath = "Playing/MyRing2";
inline constexpr const char* kCelebrationPath = "MyParticles/MyParticlesB";
inline constexpr const char* kPathStartPath = "Paths/PathStart";
inline constexpr const char* kBackGroundGroupName = "BackGroundGroup";

// Tiles: a MeshRenderer with two slots (face, body) showing the plain tile, and a BoxCollider of one cell.
void BuildMjCubeTemplate(GameObject& root);
void BuildFruitCubeTemplate(GameObject& root);

// The match burst: an expanding, fading ring with a puff of sparks that removes itself after kRingLifetime.
inline constexpr float kRingLifetime = 0.6f;
void BuildRingEffectTemplate(GameObject& root);

class RingBurst : public Cloneable<RingBurst, Behaviour> {
public:
    float lifetime = kRingLifetime;
    float startScale = 0.35f;
    float endScale = 1.35f;
    void Start() override;
    void Update() override;
    float age() const { return age_; }

private:
    float age_ = 0;
    // Each burst fades its own copy of the shared ring material.
    std::shared_ptr<Material> own_;
};

// The celebration: firework pieces, each a child of the root named as below, with a Rigidbody, a ConstantForce,
// a body object (a MeshRenderer child named `body`, when the piece has one), a "Trail" emitter and an inactive
// "Burst" emitter (the pieces are play/FireworkPiece.h's table). The pieces' timing scripts are added by the play
// scene by piece name.
void BuildCelebrationTemplate(GameObject& root);

// Sets a piece off once its Rigidbody has been stopped (made kinematic): the trail goes out, the burst comes on.
class FireworkBurst : public Cloneable<FireworkBurst, Behaviour> {
public:
    void Update() override;
    bool fired() const { return fired_; }

private:
    bool fired_ = false;
};

// A PathCurve on the root from high and far behind the tile down to the root's origin, where the tile stands.
void BuildPathStartTemplate(GameObject& root);

// Scenery templates keyed by their resource paths ("Themes0/MyDecorations/T_green_tree1" ...).
const std::map<std::string, Resources::PrefabBuilder>& SceneryBuilders();

// Fills the scene's "BackGroundGroup" for a theme: 0 garden, 1 mountain rock, 2 lake and bridges, 3 blossom
// (other values fall back to the garden). Children: "Sky", "MoodLight", ground pieces, "Hills" and extras.
void BuildBackground(int theme, GameObject& group);

// Registers every template above and the "Cells/Materials/" material resolver.
void RegisterArtTemplates();

}  // namespace tessera::art
