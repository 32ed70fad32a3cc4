/*
 * Owns the scene's objects, runs their scripts frame by frame and builds scenes by name. The root
 * list owns the objects, while the script, camera, collider, body and canvas lists hold bare
 * pointers into them. Removal therefore keeps one order: OnDestroy where it is due, mark dead,
 * Compact the lists, then free. MarkDestroy and LoadScene only record a request, which Frame
 * carries out after the script phases. EngineBuildScope holds Awake back while a tree is being
 * made; Start comes later, from RunStarts.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace tessera {

namespace {
// Made on first use, so a Register call during static initialisation finds a constructed map
// whatever the order of the source files.
std::map<std::string, SceneBuilder>& SceneTable() {
    static std::map<std::string, SceneBuilder> t;
    return t;
}
std::unique_ptr<Engine>& EngineSlot() {
    static std::unique_ptr<Engine> e;
    return e;
}
}  // namespace

// A name registered twice keeps the later builder.
void SceneRegistry::Register(const std::string& name, SceneBuilder builder) {
    SceneTable()[name] = std::move(builder);
}
bool SceneRegistry::Has(const std::string& name) {
    return SceneTable().count(name) > 0;
}
// The names come out sorted, since the table is an ordered map, not in the order of registration.
std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : SceneTable()) out.push_back(k);
    return out;
}

Engine& Engine::Get() {
    auto& e = EngineSlot();
    if (!e) e.reset(new Engine());
    return *e;
}

// Scene builders live outside the engine and survive this. References taken from Get() before the
// call do not.
void Engine::Reset() {
    auto& e = EngineSlot();
    e.reset();
    e.reset(new Engine());
    Resources::ClearCache();
}

Engine::Engine() : settings_(std::make_unique<MemorySettings>()) {}

// The bare script pointers are dropped before roots_ frees the objects they point into.
Engine::~Engine() {
    for (auto& r : roots_) r->MarkDead();
    behaviours_.clear();
    startQueue_.clear();
    roots_.clear();
}

// A null store is replaced by a fresh MemorySettings, so settings() can dereference without a
// test. References to the former store end here.
void Engine::SetSettings(std::unique_ptr<SettingsStore> s) {
    settings_ = s ? std::move(s) : std::make_unique<MemorySettings>();
}
SettingsStore& Engine::settings() {
    return *settings_;
}
SettingsStore& Settings::Store() {
    return Engine::Get().settings();
}

// Takes ownership; the bare pointer is read first because obj is empty after the move.
GameObject* Engine::AddRoot(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->parent_ = nullptr;
    GameObject::HierarchyChanged();
    roots_.push_back(std::move(obj));
    return raw;
}

// Hands ownership to the caller, or returns null when obj is not a root. The pointer is moved out
// before the erase, which would otherwise delete the object.
std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto holder = std::move(*it);
    roots_.erase(it);
    return holder;
}

// With 5 roots and first = 3, roots 3 and 4 go. They are marked dead before Compact, which picks
// by Alive(), and freed after it, because Compact still reads their components.
void Engine::DiscardRootsFrom(size_t first) {
    if (first >= roots_.size()) return;
    for (size_t i = first; i < roots_.size(); ++i) roots_[i]->MarkDead();
    Compact();
    roots_.resize(first);
    GameObject::HierarchyChanged();
}

// The role bit is what makes the static_cast valid. The component must not be null.
Behaviour* Engine::AsBehaviour(Component* c) {
    return (c->EngineRoles() & Component::kBehaviourRole) ? static_cast<Behaviour*>(c) : nullptr;
}

void Engine::OnComponentAttached(Component* c) {
    unsigned roles = c->EngineRoles();
    if (roles == Component::kNoRole) return;
    if (roles & Component::kBehaviourRole) {
        auto* b = static_cast<Behaviour*>(c);
        behaviours_.push_back(b);
        // A new script takes part in every phase until it shows otherwise; appended, the order stays that of
        // behaviours_.
        if (phasesBuiltAt_ == Behaviour::phaseChanges_)
            for (auto& list : phases_) list.push_back(b);
        // Queued for Start even when Awake runs right below, because Start waits for RunStarts.
        startQueue_.push_back(b);
        if (building_ == 0 && c->gameObject()->activeInHierarchy()) {
            // Set before the call, so that an Awake which leads back to this script does not run
            // it twice.
            b->awoken_ = true;
            b->Awake();
        } else {
            awakeQueue_.push_back(b);
        }
    }
    if (roles & Component::kCameraRole) cameras_.push_back(static_cast<Camera*>(c));
    if (roles & Component::kColliderRole) colliders_.push_back(static_cast<BoxCollider*>(c));
    if (roles & Component::kBodyRole) bodies_.push_back(static_cast<Rigidbody*>(c));
    if (roles & Component::kCanvasRole) {
        canvases_.push_back(static_cast<Canvas*>(c));
        ++canvasEpoch_;
    }
}

// An inactive object hides its whole subtree. Only activeSelf is looked at, so the state of the
// ancestors is the caller's concern. The loops use indexes and read the size again because Awake
// may add components or children.
void Engine::AwakeTree(GameObject* obj) {
    if (!obj->activeSelf()) return;
    for (size_t i = 0; i < obj->components_.size(); ++i)
        if (auto* b = AsBehaviour(obj->components_[i].get()))
            if (b->Alive() && !b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
    for (size_t i = 0; i < obj->children_.size(); ++i) AwakeTree(obj->children_[i].get());
}

void Engine::FlushAwake() {
    // Awake may make more objects; they join the queue and are handled in the same loop.
    for (size_t i = 0; i < awakeQueue_.size(); ++i) {
        Behaviour* b = awakeQueue_[i];
        if (!b->Alive() || b->awoken_) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;  // woken when first active
        b->awoken_ = true;
        b->Awake();
    }
    // Scripts skipped as inactive leave this queue too, but they stay in startQueue_, so RunStarts
    // or AwakeTree can still wake them.
    awakeQueue_.clear();
}

EngineBuildScope::EngineBuildScope() {
    ++Engine::Get().building_;
}
EngineBuildScope::~EngineBuildScope() {
    Engine& e = Engine::Get();
    // Scopes nest; the waiting Awake calls run when the outermost one closes.
    if (--e.building_ == 0) e.FlushAwake();
}

// The flag keeps an object from being queued twice. The object itself stays in memory until
// ProcessDestroys.
void Engine::MarkDestroy(GameObject* obj) {
    if (obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    GameObject::HierarchyChanged();
    destroyObjs_.push_back(obj);
}

void Engine::MarkDestroy(Component* c) {
    destroyComps_.push_back(c);
}

// Walks behaviours_, so the lists keep attach order. A skipPhases_ of 5 (bits 0 and 2) leaves a
// script in the LateUpdate list only.
void Engine::RebuildPhases() {
    for (auto& list : phases_) list.clear();
    for (Behaviour* b : behaviours_) {
        if (!b->Alive() || b->resting_) continue;
        for (int k = 0; k < 3; ++k)
            if (!(b->skipPhases_ & (1 << k))) phases_[k].push_back(b);
    }
    phasesBuiltAt_ = Behaviour::phaseChanges_;
}

template <class F>
void Engine::ForEachBehaviour(int phase, F&& f) {
    if (phasesBuiltAt_ != Behaviour::phaseChanges_) RebuildPhases();
    const unsigned char skipBit = static_cast<unsigned char>(1 << phase);
    // The list is read in place, since f may attach scripts and so append to it.
    const std::vector<Behaviour*>& list = phases_[phase];
    size_t n = list.size();  // scripts added during this phase wait for the next frame
    // The second bound covers a list that shrinks during the loop, for instance when a script
    // calls DiscardRootsFrom, which runs Compact.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        // A script may have left the phase or rested during this frame; the lists catch up at the next phase.
        if ((b->skipPhases_ & skipBit) || b->resting_ || !b->Alive() || !b->enabled() || !b->started_) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;
        f(b);
    }
}

void Engine::RunStarts() {
    // Only scripts not started yet, in the order they were attached: a settled scene costs nothing here.
    size_t n = startQueue_.size();
    if (n == 0) return;
    for (size_t i = 0; i < n && i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b->Alive() || b->started_) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;
        // Reached by scripts whose object was inactive when the awake queue was flushed.
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        // Tested after Awake, which may have disabled the script.
        if (b->enabled() && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    // Scripts that are disabled or on inactive objects stay queued and are tried again next frame.
    std::erase_if(startQueue_, [](Behaviour* b) { return !b->Alive() || b->started_; });
}

// Parents come before children. Only Alive() is tested, so inactive scripts and those not yet
// started get the call as well.
static void CallOnDestroy(GameObject* g) {
    for (auto& c : g->Components())
        if (auto* b = Engine::AsBehaviour(c.get()))
            if (b->Alive()) b->OnDestroy();
    for (int i = 0; i < g->transform().childCount(); ++i) CallOnDestroy(g->transform().GetChild(i)->gameObject());
}

// Must run between MarkDead and the freeing of the objects: it calls Alive() through the bare
// pointers. The canvas number moves only when a canvas really left.
void Engine::Compact() {
    auto dead = [](auto* c) { return !c->Alive(); };
    std::erase_if(behaviours_, dead);
    for (auto& list : phases_) std::erase_if(list, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(awakeQueue_, dead);
    std::erase_if(cameras_, dead);
    std::erase_if(colliders_, dead);
    std::erase_if(bodies_, dead);
    if (std::erase_if(canvases_, dead) > 0) ++canvasEpoch_;
}

void Engine::ProcessDestroys() {
    // OnDestroy may ask for more destroys. Those land in the emptied member queues and are handled
    // by another round.
    while (!destroyObjs_.empty() || !destroyComps_.empty()) {
        auto objs = std::move(destroyObjs_);
        auto comps = std::move(destroyComps_);
        destroyObjs_.clear();
        destroyComps_.clear();
        std::vector<GameObject*> victims;
        for (auto& r : objs)
            if (GameObject* g = r.get()) {
                CallOnDestroy(g);
                victims.push_back(g);
            }
        std::vector<Component*> compVictims;
        for (auto& r : comps)
            if (Component* c = r.get()) {
                if (auto* b = AsBehaviour(c)) b->OnDestroy();
                compVictims.push_back(c);
            }
        // Mark everything dead first, drop it from the registries, then free it.
        for (GameObject* g : victims)
            if (g->Alive()) g->MarkDead();
        for (Component* c : compVictims) c->MarkDead();
        // One notice for the whole batch, given before anything is freed.
        if (!victims.empty() || !compVictims.empty()) Component::StateChanged();
        Compact();
        // Runs before the objects are freed, so the owner can still be read. A component whose
        // owner is dead goes with that owner.
        for (Component* c : compVictims) {
            GameObject* o = c->gameObject();
            if (!o || !o->Alive()) continue;
            std::erase_if(o->components_, [&](auto& u) { return u.get() == c; });
        }
        // Free children after their parents are detached; a victim inside another victim goes with it.
        for (GameObject* g : victims) {
            bool insideOther = false;
            for (GameObject* a = g->parent_; a; a = a->parent_)
                if (std::find(victims.begin(), victims.end(), a) != victims.end()) insideOther = true;
            if (insideOther) continue;
            if (g->parent_)
                std::erase_if(g->parent_->children_, [&](auto& u) { return u.get() == g; });
            else
                std::erase_if(roots_, [&](auto& u) { return u.get() == g; });
        }
    }
}

// A later request in the same frame replaces an earlier one.
void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
}

// An unknown name returns false and leaves the current scene as it is. Otherwise the roots not
// kept across loads go first, then the builder runs.
bool Engine::LoadSceneNow(const std::string& name) {
    auto it = SceneTable().find(name);
    if (it == SceneTable().end()) {
        if (onUnknownScene)
            onUnknownScene(name);
        else
            Log::Error("Scene not registered: " + name);
        return false;
    }
    // Everything that does not survive goes, as if destroyed at once.
    std::vector<GameObject*> leaving;
    for (auto& r : roots_)
        if (!r->keepAcrossLoads_ && r->Alive()) leaving.push_back(r.get());
    // The calls are finished for the whole scene before anything is marked dead, so OnDestroy
    // still finds the other leaving objects alive.
    for (GameObject* g : leaving) CallOnDestroy(g);
    for (GameObject* g : leaving) g->MarkDead();
    Compact();
    std::erase_if(roots_, [](auto& r) { return !r->Alive(); });
    destroyObjs_.clear();
    sceneName_ = name;
    Log::Line("Scene " + name);
    {
        // Closes after the builder returns, so no Awake held back by it sees a half-built scene.
        EngineBuildScope scope;
        it->second();
    }
    return true;
}

void Engine::DoSceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out and cleared before the load, so that a LoadScene call made by the new scene's
    // Awake is kept for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
    // A new scene starts moving at once.
    WakeIn(0);
}

void Engine::Frame(float dt) {
    unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5 the scripts see 0.01 and the unscaled value stays 0.02. At
    // timeScale 0 Update still runs, with a deltaTime of 0.
    deltaTime = dt * timeScale;
    time += deltaTime;
    if (!realClock) realTime += dt;
    ++frameCount;
    // Forgotten here so that scripts must ask again each frame; the requests made further down
    // then hold until the next one.
    wakeIn_ = kNoWake;

    input_.BeginFrame();
    EventSystem::ProcessPointer();
    FlushAwake();
    RunStarts();
    ForEachBehaviour(kUpdatePhase, [](Behaviour* b) { b->Update(); });
    Physics::Step(deltaTime);
    ForEachBehaviour(kLateUpdatePhase, [](Behaviour* b) { b->LateUpdate(); });
    // Cleared just before the GUI pass, so the last pass stays readable between frames.
    guiCommands_.clear();
    inGui_ = true;
    ForEachBehaviour(kGuiPhase, [](Behaviour* b) { b->OnGui(); });
    inGui_ = false;
    ProcessDestroys();
    Ads::Service().Tick(unscaledDeltaTime);
    const bool savedBefore = settings_->SaveProblem().empty();
    settings_->FrameCommit();
    // A save that has just failed is told on screen in the next frame.
    if (savedBefore && !settings_->SaveProblem().empty()) WakeIn(0);
    DoSceneLoad();
}

// Quit is tested between frames: the frame that asks for it still runs to its end.
void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count && !quit_; ++i) Frame(dt);
}

void Engine::Quit() {
    quit_ = true;
}

// Disabled and not yet started scripts are told too, as long as their object is active. The commit
// follows the hooks so that what they store is included.
void Engine::Pause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->Alive() && b->gameObject()->activeInHierarchy()) b->OnPause(paused);
    }
    settings_->Commit();
}

void Engine::NotifyQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->Alive() && b->gameObject()->activeInHierarchy()) b->OnQuit();
    }
    settings_->Commit();
}

void Engine::Leave() {
    Pause(true);
    NotifyQuit();
}

// The live list, including components on inactive objects. Attaching or compacting changes it, so
// take care when looping over it.
const std::vector<Camera*>& Engine::Cameras() {
    return cameras_;
}
const std::vector<BoxCollider*>& Engine::Colliders() {
    return colliders_;
}
const std::vector<Rigidbody*>& Engine::Bodies() {
    return bodies_;
}

// ---- Time

float Time::deltaTime() {
    return Engine::Get().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().unscaledDeltaTime;
}
float Time::time() {
    return Engine::Get().time;
}
float Time::realtimeSinceStartup() {
    return Engine::Get().realTime;
}
float Time::timeScale() {
    return Engine::Get().timeScale;
}
// Negative values become 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float s) {
    Engine::Get().timeScale = s < 0 ? 0 : s;
}
long Time::frameCount() {
    return Engine::Get().frameCount;
}

}  // namespace tessera
