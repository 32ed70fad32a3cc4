/*
 * Makes objects that block the camera's view of the current shape see-through, switches off their
 * box colliders, and undoes both once they are out of the way. LateUpdate calls Refresh at
 * intervals. Refresh compares cheap stamps first, then a fingerprint of camera, tiles and scenery,
 * and tests sight lines only when both have changed. Its result is matched against faded_: Restore
 * handles the objects that dropped out, Fade those that block now. The copies in seeThrough_ are
 * shared, and their pointers tell a faded material from one set elsewhere.
 */
#include "play/OccluderFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/Fingerprint.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "play/ShapeFraming.h"
#include "state/GameState.h"

namespace tessera {

namespace {

// Tiles are tested as cubes 0.8 wide around their position, not by their meshes.
constexpr float kTileHalf = 0.4f;

// Shape number of a tile name "MJ:" shape ":" ..., or -1.
int ShapeOfTile(const std::string& name) {
    if (name.size() < 5 || name.compare(0, 3, "MJ:") != 0) return -1;
    unsigned v = 0;
    size_t i = 3;
    for (; i < name.size() && name[i] != ':'; ++i) {
        // Only indices 3 to 8 may hold digits, so the number has at most six and cannot overflow.
        if (name[i] < '0' || name[i] > '9' || i > 8) return -1;
        v = v * 10u + unsigned(name[i] - '0');
    }
    // The closing colon is required: "MJ:12:3" gives 12, while "MJ:12" gives -1.
    return i < name.size() ? int(v) : -1;
}

// Starts inside out, so the first Add sets both corners whatever the position.
struct Box {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    void Add(Vec3 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r), std::min(lo.z, p.z - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r), std::max(hi.z, p.z + r)};
    }
};

void CollectTiles(GameObject* g, std::map<int, std::vector<GameObject*>>& byShape) {
    if (!g->Alive() || !g->activeSelf()) return;
    int s = ShapeOfTile(g->name);
    if (s >= 0) {
        // A tile ends the descent, so nothing below it is collected; an inactive object cuts off
        // its whole branch above.
        byShape[s].push_back(g);
        return;
    }
    for (int i = 0; i < g->transform().childCount(); ++i)
        CollectTiles(g->transform().GetChild(i)->gameObject(), byShape);
}

void CollectScenery(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->Alive() || !g->activeSelf()) return;
    // Unlike a tile, a drawn object is still searched for drawn children, and each of them fades
    // on its own.
    if (g->GetComponent<MeshRenderer>()) out.push_back(g);
    for (int i = 0; i < g->transform().childCount(); ++i) CollectScenery(g->transform().GetChild(i)->gameObject(), out);
}

bool MeshBounds(const Mesh& m, Vec3& lo, Vec3& hi) {
    if (m.vertices.empty()) return false;
    lo = hi = m.vertices.front();
    for (const Vec3& v : m.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return true;
}

}  // namespace

// Clips the segment, as t from 0 to 1, against the box one axis at a time in the box's own space,
// so a turned object needs no larger box. For example, x running from -1 to 3 against a box from 0
// to 1 leaves t from 0.25 to 0.5. A miss is an interval that becomes empty.
bool OccluderFade::SegmentHitsBox(const Mat4& worldToLocal, Vec3 lo, Vec3 hi, Vec3 a, Vec3 b) {
    Vec3 p = worldToLocal.MultiplyPoint3x4(a);
    Vec3 d = worldToLocal.MultiplyPoint3x4(b) - p;
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        // Nearly parallel to this pair of faces: dividing by d would blow up, and the start point
        // alone tells whether the segment lies between them.
        if (std::fabs(d[k]) < 1e-7f) {
            if (p[k] < lo[k] || p[k] > hi[k]) return false;
            continue;
        }
        float u = (lo[k] - p[k]) / d[k], v = (hi[k] - p[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

bool OccluderFade::Faded(const GameObject* g) const {
    for (const auto& f : faded_)
        if (f.obj.get() == g) return true;
    return false;
}

// Gives the same copy for the same source each time; Restore relies on this to recognise what Fade
// put in place. A source already fainter than Alpha keeps its own opacity.
std::shared_ptr<Material> OccluderFade::SeeThrough(const std::shared_ptr<Material>& m) {
    if (!m) return m;
    auto& slot = seeThrough_[m.get()];
    if (!slot) {
        slot = std::make_shared<Material>(*m);
        slot->color.a = std::min(m->color.a, Alpha);
        slot->transparent = true;
    }
    return slot;
}

// May be called again on a faded object: the collider state is recorded only the first time, since
// later it would read the off state set here.
void OccluderFade::Fade(GameObject* g) {
    auto* r = g->GetComponent<MeshRenderer>();
    if (!r) return;
    Faded_* f = nullptr;
    for (auto& e : faded_)
        if (e.obj.get() == g) f = &e;
    if (!f) {
        faded_.push_back({g, {}, false});
        f = &faded_.back();
        if (auto* box = g->GetComponent<BoxCollider>()) {
            // Taps pass through what the player sees through.
            f->colliderWasOn = box->enabled();
            box->SetEnabled(false);
        }
    }
    f->original.resize(r->materials.size());
    for (size_t i = 0; i < r->materials.size(); ++i) {
        auto& m = r->materials[i];
        bool ours = false;
        for (auto& [src, copy] : seeThrough_) ours = ours || copy == m;
        // Storing a faded copy as the original would leave nothing to restore.
        if (ours) continue;
        // A look the board gave meanwhile is the one to come back to.
        f->original[i] = m;
        m = SeeThrough(m);
    }
}

void OccluderFade::Restore(Faded_& f) {
    GameObject* g = f.obj.get();
    if (!g) return;
    if (auto* r = g->GetComponent<MeshRenderer>())
        for (size_t i = 0; i < r->materials.size() && i < f.original.size(); ++i)
            if (f.original[i] && r->materials[i] == SeeThrough(f.original[i])) r->materials[i] = f.original[i];
    // The collider comes back on if it was on before the fade or something else has enabled it
    // since.
    if (auto* box = g->GetComponent<BoxCollider>()) box->SetEnabled(box->enabled() || f.colliderWasOn);
}

OccluderFade::Inputs OccluderFade::InputsNow(const Camera* cam, int shape) const {
    return {Transform::PlacementStamp(), GameObject::HierarchyStamp(),  Component::StateStamp(), cam, shape,
            Game().board.tilesLeft,      Game().board.tilesLeftInShape, LargestScenery};
}

int OccluderFade::FadeAgain() {
    // A look the board gave a faded object meanwhile is faded again, as a fresh look would.
    for (auto& f : faded_)
        if (GameObject* g = f.obj.get()) Fade(g);
    return int(faded_.size());
}

int OccluderFade::Refresh() {
    Camera* cam = Cam.get();
    std::vector<GameObject*> next;
    const int current = ShapeInPlay();
    // With the current shape empty the player looks for the next one: nothing is in the way then.
    if (cam && current >= 0 && Game().board.tilesLeftInShape > 0) {
        // Equal stamps and counts mean the same answer, so nothing is collected or hashed.
        if (lookValid_ && InputsNow(cam, current) == lookInputs_) return FadeAgain();
        std::map<int, std::vector<GameObject*>> byShape;
        for (auto& r : Engine::Get().Roots())
            if (r->activeSelf()) CollectTiles(r.get(), byShape);
        Vec3 eye = cam->transform().position();
        std::vector<GameObject*> scenery;
        for (const char* group : {"DecoraGroup", "BackGroundGroup"})
            if (GameObject* g = GameObject::Find(group)) CollectScenery(g, scenery);
        // The sight-line tests are most of the work; while the camera, the tiles and the scenery stand where
        // they stood at the last look, their answer is the same.
        Fingerprint look;
        look.Mix(uint64_t(current));
        for (int k = 0; k < 3; ++k) look.Mix(eye[k]);
        look.Mix(LargestScenery);
        for (auto& [shape, tiles] : byShape) {
            look.Mix(uint64_t(shape));
            look.Mix(uint64_t(tiles.size()));
            for (GameObject* t : tiles) {
                look.Mix(t);
                look.Mix(uint64_t(t->transform().WorldStamp()));
            }
        }
        look.Mix(uint64_t(scenery.size()));
        for (GameObject* g : scenery) {
            look.Mix(g);
            look.Mix(uint64_t(g->transform().WorldStamp()));
            auto* r = g->GetComponent<MeshRenderer>();
            look.Mix(r ? static_cast<const void*>(r->mesh.get()) : nullptr);
            look.Mix(uint64_t(r && r->mesh ? r->mesh->vertices.size() : 0));
        }
        const uint64_t h = look.value;
        if (lookValid_ && h == lookSignature_) {
            const int faded = FadeAgain();
            // The stamps moved but the view did not; storing the new ones lets the next look take
            // the short way again.
            lookInputs_ = InputsNow(cam, current);
            return faded;
        }
        lookValid_ = true;
        lookSignature_ = h;
        std::vector<Vec3> aims;
        auto it = byShape.find(current);
        if (it != byShape.end()) {
            for (GameObject* t : it->second) aims.push_back(t->transform().position());
        }
        // The ends of the sight lines stop short of the tiles, so neighbours touching them are not in the way.
        auto blocks = [&](const Mat4& toLocal, Vec3 lo, Vec3 hi) {
            for (const Vec3& p : aims)
                if (SegmentHitsBox(toLocal, lo, hi, eye, Lerp(eye, p, 0.97f))) return true;
            return false;
        };
        const Mat4 identity = Mat4::Identity();
        // The box around a whole shape is tested first to dismiss it cheaply. Since that box also
        // covers gaps, single tiles then decide, and one tile in the way fades all of its shape.
        for (auto& [shape, tiles] : byShape) {
            if (shape == current) continue;
            Box whole;
            for (GameObject* t : tiles) whole.Add(t->transform().position(), kTileHalf);
            if (!blocks(identity, whole.lo, whole.hi)) continue;
            bool inWay = false;
            for (GameObject* t : tiles) {
                Box one;
                one.Add(t->transform().position(), kTileHalf);
                if ((inWay = blocks(identity, one.lo, one.hi))) break;
            }
            if (inWay) next.insert(next.end(), tiles.begin(), tiles.end());
        }
        for (GameObject* g : scenery) {
            auto* r = g->GetComponent<MeshRenderer>();
            Vec3 lo, hi;
            if (!r || !r->mesh || !MeshBounds(*r->mesh, lo, hi)) continue;
            Vec3 s = g->transform().lossyScale();
            // The longest side after scaling counts: 10 units at scale 5 make 50, above the
            // default limit of 40.
            float across = std::max({(hi.x - lo.x) * s.x, (hi.y - lo.y) * s.y, (hi.z - lo.z) * s.z});
            if (across > LargestScenery) continue;
            if (blocks(g->transform().WorldToLocalMatrix(), lo, hi)) next.push_back(g);
        }
    } else {
        // Forces a full look once a shape is in play again; meanwhile next stays empty, so
        // everything faded is restored.
        lookValid_ = false;
    }
    // Sorted by address because the binary search below needs it.
    std::sort(next.begin(), next.end());
    for (auto& f : faded_)
        if (!std::binary_search(next.begin(), next.end(), f.obj.get())) {
            // Restore needs the reference, so it is cleared only afterwards; the empty reference
            // then marks the entry for removal.
            Restore(f);
            f.obj.reset();
        }
    faded_.erase(std::remove_if(faded_.begin(), faded_.end(), [](const Faded_& f) { return !f.obj; }), faded_.end());
    for (GameObject* g : next) Fade(g);
    // Taken after the fading, whose own switches of colliders do not change what is in the way.
    if (lookValid_) lookInputs_ = InputsNow(cam, current);
    return int(faded_.size());
}

void OccluderFade::LateUpdate() {
    wait_ -= Time::deltaTime();
    if (wait_ > 0) return;
    // Set afresh rather than added to, so a long frame causes one look and not several in a row.
    wait_ = Interval;
    Refresh();
}

// Puts materials and colliders back, as no later look would do it.
void OccluderFade::OnDestroy() {
    for (auto& f : faded_) Restore(f);
    faded_.clear();
}

}  // namespace tessera
