/*
 * Keeps a tree of scene objects in which a parent owns its children and components, while the
 * engine owns the roots. World placement and active state are worked out on demand and cached.
 * Global counters that only grow show whether a cached answer still holds, so a write to
 * placement, parentage or active flags has to advance the matching counter. Objects are found by
 * name, path or tag, cloned from templates or live objects, and passed to the engine for
 * destruction. Liveness flags shared with Ref make references read empty once a target is marked
 * dead, even while its memory remains.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tessera {

// A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Text is not parsed: a string or a
// missing argument gives 0.
int ArgInt(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
float ArgFloat(const MessageArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
// An int becomes decimal text; a float or a missing argument gives an empty string.
std::string ArgString(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    return {};
}

// Clears the shared flag even when a component goes without its object being marked dead, so any
// Ref that outlives it reads empty.
Component::~Component() {
    MarkDead();
}

Transform& Component::transform() const {
    return owner_->transform();
}

// ---- Transform

namespace {
// Stamps of freshly made world values; 0 is never handed out.
unsigned long long gWorldStamp = 0;

// Bitwise, so that a change of sign of a zero or a NaN also counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    // Returning early leaves the global stamp alone, so rewriting the same value every frame does
    // not force cached world values to be checked again.
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(Quat r) {
    if (SameBits(r, localRotation_)) return;
    localRotation_ = r;
    Moved();
}

void Transform::SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

const Transform::WorldState& Transform::World() const {
    WorldState& w = world_;
    // Nothing was placed or reparented anywhere since the last look: the values stand without a walk up the tree.
    if (w.stamp != 0 && w.checkedAt == placementStamp_) return w;
    const Transform* p = parent();
    const WorldState* pw = p ? &p->World() : nullptr;
    unsigned long long pStamp = pw ? pw->stamp : 0;
    // Something moved somewhere, but neither this transform nor its ancestors: the parent's stamp
    // and the local mark both match. Recording the current placement stamp lets the next read take
    // the quick exit above.
    if (w.stamp != 0 && w.fromParentStamp == pStamp && w.fromLocal == localChange_) {
        w.checkedAt = placementStamp_;
        return w;
    }
    w.fromLocal = localChange_;
    w.fromParentStamp = pStamp;
    w.checkedAt = placementStamp_;
    // A new stamp makes each child's fromParentStamp mismatch, so descendants rebuild when they
    // are next read. Nothing has to be pushed down the tree.
    w.stamp = ++gWorldStamp;
    w.inverseMade = false;
    // Same operations in the same order as composing each level from scratch, so the values match to the bit.
    Mat4 local = LocalMatrix();
    if (pw) {
        w.matrix = pw->matrix * local;
        w.position = pw->matrix.MultiplyPoint3x4(localPosition_);
        w.rotation = (pw->rotation * localRotation_).Normalized();
        // Scale is multiplied per axis, ignoring any rotation between the levels: a parent at (2,
        // 2, 2) and a child at (1, 3, 1) give (2, 6, 2). The matrix above carries the exact
        // combination.
        w.scale = Scale(pw->scale, localScale_);
    } else {
        w.matrix = local;
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    return w;
}

Mat4 Transform::WorldToLocalMatrix() const {
    const WorldState& w = World();
    // The inverse is built on first request for each new world state, since many transforms are
    // never asked for it.
    if (!w.inverseMade) {
        world_.inverse = w.matrix.AffineInverse();
        world_.inverseMade = true;
    }
    return w.inverse;
}

void Transform::SetPosition(Vec3 world) {
    if (auto* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

// World rotation is parent * local, so the parent's inverse goes on the left to leave the local
// part.
void Transform::SetRotation(Quat world) {
    if (auto* p = parent())
        SetLocalRotation((p->rotation().Inverse() * world).Normalized());
    else
        SetLocalRotation(world.Normalized());
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(worldPosition);
        SetLocalRotation(worldRotation.Normalized());
        return;
    }
    // This call also brings p->world_ up to date, which the next step reads directly.
    // SetLocalPosition() advances the global stamp, so asking for p->rotation() instead would walk
    // up the chain again.
    SetLocalPosition(p->WorldToLocalMatrix().MultiplyPoint3x4(worldPosition));
    // Fresh from the line above: the parent's local fields cannot have changed in between.
    SetLocalRotation((p->world_.rotation.Inverse() * worldRotation).Normalized());
}

// Turning (1, 0, 0) by 90 degrees about the up axis through the origin moves it to (0, 0, -1), and
// the object's own orientation turns by the same amount.
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    Vec3 pos = point + q * (position() - point);
    Quat rot = q * rotation();
    SetPosition(pos);
    SetRotation(rot);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (Length(d) < 1e-6f) return;
    SetRotation(Quat::LookRotation(d, up));
}

// Moves ownership of the object from its old parent or the engine's root list to the new parent,
// or to the root list when newParent is null. A request that cannot be carried out returns with
// the tree unchanged.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = owner_;
    GameObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == self->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == self) return;  // would make a cycle
    const WorldState& before = World();
    // Copies are needed: before refers to the cache inside this transform, which is rebuilt once
    // the parent changes.
    const Vec3 wp = before.position, ws = before.scale;
    const Quat wr = before.rotation;
    // Owns the object between leaving the old list and joining the new one; without it, erasing
    // the entry would destroy the object.
    std::unique_ptr<GameObject> holder;
    if (self->parent_) {
        auto& sib = self->parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == self; });
        if (it == sib.end()) return;
        holder = std::move(*it);
        sib.erase(it);
    } else if (self->inScene_) {
        holder = Engine::Get().TakeRoot(self);
        if (!holder) return;
    } else {
        return;  // a free-standing template keeps its place
    }
    self->parent_ = np;
    ++placementStamp_;  // a new chain above: kept world values below may be stale
    // Whether the object is active may depend on its new ancestors, so cached answers are dropped
    // as well.
    GameObject::HierarchyChanged();
    if (np) {
        np->children_.push_back(std::move(holder));
    } else {
        Engine::Get().AddRoot(std::move(holder));
    }
    if (worldPositionStays) {
        // The new parent is already linked, so this converts the saved world values into its
        // space.
        SetPositionAndRotation(wp, wr);
        Vec3 ps = np ? np->transform_.lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. On an axis where the parent is 0
        // no local value can restore the world scale, so the old world value is kept as the local
        // one.
        SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(i)]->transform_;
}

// Walks one name at a time, taking the first living child that matches. Empty segments are
// skipped, so "a//b" equals "a/b", and a path without any names returns null rather than this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->Alive() && c->name == seg) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == owner_ ? nullptr : const_cast<Transform*>(&cur->transform_);
}

// ---- GameObject

GameObject::GameObject(std::string n) : name(std::move(n)) {
    // The transform is stored inside the object, and objects cannot be copied or moved, so this
    // back pointer stays valid for the object's whole life.
    transform_.owner_ = this;
}

GameObject::~GameObject() {
    alive_ = false;
    // Cleared before the members go, so a Ref to this object already reads empty inside the
    // destructors of its children and components.
    life_->alive = false;
    children_.clear();
    components_.clear();
}

// The returned pointer is not owning: the parent or the engine holds the object. A child takes
// over the parent's scene flag, so building under a template stays outside the scene.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->inScene_ = p->inScene_;
        raw->parent_ = p;
        p->children_.push_back(std::move(obj));
    } else {
        raw->inScene_ = true;
        Engine::Get().AddRoot(std::move(obj));
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::WorkOutActive() const {
    activeAnswer_ = active_ && !pendingDestroy_ && (!parent_ || parent_->activeInHierarchy());
    // Stores the stamp this answer belongs to. The recursion caches ancestors too, so siblings
    // asked next stop at their parent.
    activeStamp_ = hierarchyStamp_;
    return activeAnswer_;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // Must come before the check below, which would otherwise reuse the answer from before the
    // switch.
    HierarchyChanged();
    // Switching on an object under an inactive ancestor wakes nothing yet.
    if (on && inScene_ && activeInHierarchy() && !Engine::Get().building()) Engine::Get().AwakeTree(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    // The owner is set before the engine hears of the component, so the engine can reach its
    // object and transform.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Component::StateChanged();
    if (inScene_) Engine::Get().OnComponentAttached(raw);
}

static void FindDown(GameObject* g, std::string_view seg, GameObject*& found);

// Follows the remaining names from start and fails if any object on the way is inactive. An empty
// rest returns start itself.
static GameObject* FollowPath(GameObject* start, std::string_view rest) {
    GameObject* cur = start;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view seg = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (seg.empty()) continue;
        Transform* t = cur->transform().Find(seg);
        if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
        cur = t->gameObject();
    }
    return cur;
}

// Depth-first search, parents before children. Checking each object's own flag is enough, because
// Find() starts at an active root and an inactive object ends its branch. The shared found stops
// the remaining branches.
static void FindDown(GameObject* g, std::string_view seg, GameObject*& found) {
    if (found || !g->activeSelf() || !g->Alive()) return;
    if (g->name == seg) {
        found = g;
        return;
    }
    for (int i = 0; i < g->transform().childCount() && !found; ++i)
        FindDown(g->transform().GetChild(i)->gameObject(), seg, found);
}

GameObject* GameObject::Find(std::string_view path) {
    bool fromRoot = !path.empty() && path[0] == '/';
    if (fromRoot) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Rejects an empty path and a lone "/".
    if (first.empty()) return nullptr;
    for (auto& root : Engine::Get().Roots()) {
        if (!root->Alive() || !root->activeInHierarchy()) continue;
        if (fromRoot || !rest.empty()) {
            // A path: its first name may stand anywhere unless it starts at a root.
            std::vector<GameObject*> starts;
            if (fromRoot) {
                if (root->name == first) starts.push_back(root.get());
            } else {
                std::vector<GameObject*> stack{root.get()};
                while (!stack.empty()) {
                    GameObject* g = stack.back();
                    stack.pop_back();
                    if (!g->activeSelf()) continue;
                    if (g->name == first) starts.push_back(g);
                    // Pushed in reverse so that the stack hands children back in sibling order.
                    for (int i = g->transform().childCount() - 1; i >= 0; --i)
                        stack.push_back(g->transform().GetChild(i)->gameObject());
                }
            }
            // Several objects may carry the first name; the first whose remaining path resolves
            // wins. For "A/B", an A without an active child B is passed over for a later A that
            // has one.
            for (GameObject* s : starts)
                if (GameObject* r = FollowPath(s, rest)) return r;
        } else {
            GameObject* found = nullptr;
            FindDown(root.get(), first, found);
            if (found) return found;
        }
    }
    return nullptr;
}

// Results come in tree order, parents before children. An inactive, dead or soon to be destroyed
// object hides its whole subtree.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (auto it = Engine::Get().Roots().rbegin(); it != Engine::Get().Roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->Alive() || !g->activeSelf() || g->pendingDestroy_) continue;
        if (g->tag() == tag) out.push_back(g);
        for (int i = g->transform().childCount() - 1; i >= 0; --i)
            stack.push_back(g->transform().GetChild(i)->gameObject());
    }
    return out;
}

// Every living script gets the message, even after another has handled it, and a disabled one is
// not skipped.
bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    if (!Alive() || !activeInHierarchy()) return false;
    bool any = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->Alive()) continue;
        if (auto* b = Engine::AsBehaviour(c))
            if (b->HandleMessage(message, arg)) any = true;
    }
    return any;
}

void GameObject::SetKeepAcrossLoads() {
    // The mark goes on the root of the tree, whichever descendant asked for it.
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    g->keepAcrossLoads_ = true;
}

// Deep copy that leaves out dead parts and children awaiting destruction. References held by
// component copies are whatever their copy constructors make of them; nothing here redirects them
// to the new tree.
std::unique_ptr<GameObject> GameObject::CloneTree(bool inScene) const {
    auto c = std::make_unique<GameObject>(name);
    c->tag_ = tag_;
    c->layer = layer;
    c->active_ = active_;
    c->inScene_ = inScene;
    c->transform_.SetLocalPosition(transform_.localPosition());
    c->transform_.SetLocalRotation(transform_.localRotation());
    c->transform_.SetLocalScale(transform_.localScale());
    c->children_.reserve(children_.size());
    c->components_.reserve(components_.size());
    for (auto& ch : children_) {
        if (!ch->Alive() || ch->pendingDestroy_) continue;
        auto cc = ch->CloneTree(inScene);
        cc->parent_ = c.get();
        c->children_.push_back(std::move(cc));
    }
    // Components come after the children, so the engine, told of each one when inScene is set,
    // finds the copied subtree already below it.
    for (auto& comp : components_)
        if (comp->Alive()) c->AttachComponent(comp->Clone());
    return c;
}

// Only flags change here; the memory stays until the owner lets go. Going down the tree empties
// references to descendants as well.
void GameObject::MarkDead() {
    alive_ = false;
    life_->alive = false;
    for (auto& c : components_) c->MarkDead();
    for (auto& ch : children_) ch->MarkDead();
}

GameObject* Instantiate(const GameObject* original) {
    if (!original || !original->Alive()) return nullptr;
    // The local placement is reused as it stands, and the clone becomes a root, so a parent's
    // offset on the original is not carried over.
    return Instantiate(original, original->transform().localPosition(), original->transform().localRotation());
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation) {
    if (!original || !original->Alive()) {
        Log::Error("Instantiate: no object to clone");
        return nullptr;
    }
    GameObject* raw;
    {
        EngineBuildScope scope;
        auto clone = original->CloneTree(true);
        clone->name = original->name + "(Clone)";
        // For a root, local and world placement are the same. Name and placement are set before
        // AddRoot(), so the engine receives the root already in position.
        clone->transform().SetLocalPosition(position);
        clone->transform().SetLocalRotation(rotation);
        raw = Engine::Get().AddRoot(std::move(clone));
    }
    return raw;
}

// Ignores null and objects already marked dead. Alive() reads the object itself, so a pointer kept
// across frames should come from a Ref, which gives null once the target is gone.
void Destroy(GameObject* obj) {
    if (obj && obj->Alive()) Engine::Get().MarkDestroy(obj);
}

void Destroy(Component* c) {
    if (c && c->Alive()) Engine::Get().MarkDestroy(c);
}

}  // namespace tessera
