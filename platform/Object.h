#pragma once
// Scene objects, transforms, components and scripts, with safe references that go empty once their target is destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace tessera {

class GameObject;
class Engine;

// Shared liveness flag: a Ref keeps the flag, not the object, so it reads empty after the object is destroyed.
struct Life {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : p_(obj), life_(obj ? obj->LifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()), life_(o.get() ? o.get()->LifeToken() : nullptr) {}
    explicit operator bool() const { return p_ && life_ && life_->alive; }
    T* get() const { return (p_ && life_ && life_->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        p_ = nullptr;
        life_.reset();
    }

private:
    T* p_ = nullptr;
    std::shared_ptr<Life> life_;
};

// One argument of a named message.
using MessageArg = std::variant<std::monostate, int, float, std::string>;
int ArgInt(const MessageArg& a);
float ArgFloat(const MessageArg& a);
std::string ArgString(const MessageArg& a);

class Component {
public:
    Component() = default;
    // A copy is a new component with the same settings, not yet attached anywhere.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return owner_; }
    class Transform& transform() const;
    const std::shared_ptr<Life>& LifeToken() const { return life_; }
    // Kept beside the shared token too: the renderer asks every part of every tile each look.
    bool Alive() const { return alive_; }
    virtual std::unique_ptr<Component> Clone() const = 0;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) {
        if (on == enabled_) return;
        enabled_ = on;
        StateChanged();
    }
    // Changes whenever a component is added, removed, or switched on or off, a collider's box changes, or an
    // object's tag does, anywhere; it only grows.
    static unsigned long long StateStamp() { return stateStamp_; }

    // Which of the engine's registries a component joins, so that attaching one needs no dynamic_cast per registry.
    enum EngineRole : unsigned {
        kNoRole = 0,
        kBehaviourRole = 1,
        kCameraRole = 2,
        kColliderRole = 4,
        kBodyRole = 8,
        kCanvasRole = 16
    };
    unsigned Roles() const { return EngineRoles(); }

protected:
    virtual unsigned EngineRoles() const { return kNoRole; }
    static void StateChanged() { ++stateStamp_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    bool enabled_ = true;
    bool alive_ = true;
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }
    static inline unsigned long long stateStamp_ = 1;
};

// Gives a component type its Clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Base of scripts. Named messages are looked up in the table each script returns from HandleMessage.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}
    virtual void Awake() {}
    virtual void Start() {}
    // A script that does not override one of these leaves that phase's list after its first call: most tiles have
    // nothing to do in most of them.
    virtual void Update() { SkipPhase(kSkipUpdate); }
    virtual void LateUpdate() { SkipPhase(kSkipLateUpdate); }
    virtual void OnGui() { SkipPhase(kSkipOnGui); }
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}
    // Returns true when this script has a receiver for the message.
    virtual bool HandleMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }

protected:
    unsigned EngineRoles() const override { return kBehaviourRole; }
    // A script with nothing to do for a while rests: the engine stops calling its Update, LateUpdate and OnGui
    // until it is woken (thousands of finished tiles would otherwise be called every frame for nothing).
    void Rest(bool resting) {
        if (resting == resting_) return;
        resting_ = resting;
        ++phaseChanges_;
    }

private:
    friend class Engine;
    static constexpr unsigned char kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipOnGui = 4;
    void SkipPhase(unsigned char bit) {
        skipPhases_ |= bit;
        ++phaseChanges_;
    }
    bool awoken_ = false;
    bool started_ = false;
    bool resting_ = false;
    unsigned char skipPhases_ = 0;
    // Grows whenever a script leaves or rejoins a phase, so the engine knows its phase lists are out of date.
    static inline unsigned long long phaseChanges_ = 0;
};

// A static table from message name to member function; a script's HandleMessage forwards to Dispatch.
template <class T>
struct MessageEntry {
    const char* name;
    void (T::*fn)(const MessageArg&);
};
template <class T, size_t N>
bool DispatchMessage(T* self, const MessageEntry<T> (&table)[N], std::string_view name, const MessageArg& arg) {
    for (const auto& e : table)
        if (name == e.name) {
            (self->*e.fn)(arg);
            return true;
        }
    return false;
}

class Transform {
public:
    GameObject* gameObject() const { return owner_; }

    // Writes that change nothing (the same bits) are not counted as changes.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    // Changes whenever any transform's local placement or parent changes, anywhere; it only grows. While it stays,
    // every world placement is what it was.
    static unsigned long long PlacementStamp() { return placementStamp_; }

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat world);
    // SetPosition then SetRotation, reading the parent once.
    void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const { return World().scale; }

    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localRotation_, localScale_); }
    Mat4 WorldMatrix() const { return World().matrix; }
    // Changes whenever the world placement does (this transform's or an ancestor's); never 0.
    unsigned long long WorldStamp() const { return World().stamp; }
    // Identity when the object is scaled to nothing, as Mat4::Inverse gives.
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const { return World().matrix.MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about a world axis through a world point (moves and rotates).
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    Transform* parent() const;
    // Keeps the world placement unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    // Direct child by name, or a slash path below this one; finds inactive objects too.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    // World values with what they were made from: this transform's last local change and the parent's stamp.
    // Stamps come from one counter that only grows: a stamp names one parent in one state, so a new parent (or
    // none) never matches.
    struct WorldState {
        unsigned long long fromLocal = 0;
        unsigned long long fromParentStamp = 0;
        unsigned long long checkedAt = 0;  // the placement stamp at which these values were last known good
        unsigned long long stamp = 0;      // 0: never made
        Mat4 matrix;
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{};
        bool inverseMade = false;
        Mat4 inverse;
    };
    // A local value changed: this transform's own mark, and the global stamp.
    void Moved() { localChange_ = ++placementStamp_; }
    const WorldState& World() const;
    GameObject* owner_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    unsigned long long localChange_ = 0;
    mutable WorldState world_;
    static inline unsigned long long placementStamp_ = 1;
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Makes an object in the running scene (as a root, or under parent).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Makes an object that is a template: never updated, only cloned.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);
    // Finds an active object by name or slash path ("Canvas/UiPanel/TextMessage"; a leading "/" starts at a root).
    static GameObject* Find(std::string_view path);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        if (tag == tag_) return;
        tag_ = std::move(tag);
        Component::StateChanged();
    }
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return active_; }
    // Scripts ask this several times a frame; between hierarchy changes the last answer stands.
    bool activeInHierarchy() const { return activeStamp_ == hierarchyStamp_ ? activeAnswer_ : WorkOutActive(); }
    void SetActive(bool on);
    bool InScene() const { return inScene_; }
    bool Alive() const { return alive_; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->Alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named receiver on every script of this object; returns whether any had one.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});
    void SetKeepAcrossLoads();

private:
    friend class Transform;
    friend class Engine;
    friend GameObject* Instantiate(const GameObject*, Vec3, Quat);
    void AttachComponent(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> CloneTree(bool inScene) const;
    void MarkDead();
    // Called whenever an active flag, a pending destroy or a parent changes: forgets every activeInHierarchy answer.
    static void HierarchyChanged() { ++hierarchyStamp_; }

public:
    // Changes whenever an active flag, a pending destroy or a parent changes anywhere.
    static unsigned long long HierarchyStamp() { return hierarchyStamp_; }

private:
    bool WorkOutActive() const;
    // Only grows, so an object made at a freed one's address never finds a valid answer.
    static inline unsigned long long hierarchyStamp_ = 1;

    Transform transform_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool alive_ = true;
    bool inScene_ = false;
    bool keepAcrossLoads_ = false;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    // The last activeInHierarchy answer and the hierarchy stamp it holds for (0: none yet).
    mutable unsigned long long activeStamp_ = 0;
    mutable bool activeAnswer_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// Here, where GameObject is complete: every world value read walks up through it.
inline Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (c->Alive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

// Clones a template or a scene object into the scene as a root object named name + "(Clone)".
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation);
// Removes the object (and its children) at the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);

}  // namespace tessera
