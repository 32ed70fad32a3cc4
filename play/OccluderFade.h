#pragma once
// Keeps the shape being played in sight: scenery and tiles of other shapes that stand between the camera and the
// current shape are drawn see-through, and taps pass through them, for as long as they stand there.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Render.h"

namespace tessera {

class Camera;

class OccluderFade : public Cloneable<OccluderFade, Behaviour> {
public:
    Ref<Camera> Cam;
    float Alpha = 0.15f;        // opacity of a faded object
    float Interval = 0.1f;      // seconds between looks
    float LargestScenery = 40;  // scenery larger than this across (ground, hills, sky) never fades

    void LateUpdate() override;
    void OnDestroy() override;

    // One look now: which objects hide a part of the current shape from the camera. Returns how many are faded.
    int Refresh();
    bool Faded(const GameObject* g) const;

    // Whether the segment from a to b passes through the box lo..hi given in the object's own space.
    static bool SegmentHitsBox(const Mat4& worldToLocal, Vec3 lo, Vec3 hi, Vec3 a, Vec3 b);

private:
    struct Faded_ {
        Ref<GameObject> obj;
        std::vector<std::shared_ptr<Material>> original;
        bool colliderWasOn = false;
    };
    void Fade(GameObject* g);
    void Restore(Faded_& f);
    std::shared_ptr<Material> SeeThrough(const std::shared_ptr<Material>& m);

    float wait_ = 0;
    // What the last full look saw (camera, tiles, scenery), while it stays valid.
    bool lookValid_ = false;
    uint64_t lookSignature_ = 0;
    // What the last look was taken from, checked before anything is collected: no placement, switch or component
    // change anywhere, the same shape in play and the same counts (a pair taken renames its tiles).
    struct Inputs {
        unsigned long long placement = 0, hierarchy = 0, state = 0;
        const Camera* cam = nullptr;
        int shape = -1, tilesLeft = 0, tilesLeftInShape = 0;
        float largest = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs lookInputs_;
    Inputs InputsNow(const Camera* cam, int shape) const;
    // The last answer stands: what is faded stays so. Returns how many are.
    int FadeAgain();
    std::vector<Faded_> faded_;
    std::map<const Material*, std::shared_ptr<Material>> seeThrough_;
};

}  // namespace tessera
