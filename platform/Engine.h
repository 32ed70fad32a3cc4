#pragma once
// The engine: scenes and their objects, the frame loop, and the services scripts reach through static facades.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace tessera {

class Camera;
class BoxCollider;
class Rigidbody;
class Canvas;

using SceneBuilder = std::function<void()>;

struct SceneRegistry {
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

class Engine {
public:
    // The running engine. Reset() starts a fresh one (tests do this per case).
    static Engine& Get();
    static void Reset();

    // One frame, in this order: input snapshot, pending Awake/Start, Update, physics, LateUpdate, GUI pass,
    // destroys, settings commit, scene load.
    void Frame(float dt);
    // Runs frames of fixed length; stops early when quit was asked.
    void RunFrames(int count, float dt = 1.0f / 60.0f);

    // Scene loading happens after the current frame; LoadSceneNow is for start-up and tests.
    void LoadScene(const std::string& name);
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return sceneName_; }
    // Called when a scene that is not registered is asked for; by default it logs an error.
    std::function<void(const std::string&)> onUnknownScene;

    void Quit();
    bool QuitRequested() const { return quit_; }
    // Pause and quit hooks from the backend: every script's OnPause / OnQuit.
    void Pause(bool paused);
    void NotifyQuit();
    // A desktop's way out (window closed, a signal, the end of a test run): a phone pauses an application before
    // ending it, so the game is stored as a pause stores it, then the quit hooks run.
    void Leave();

    InputState& input() { return input_; }
    void SetSettings(std::unique_ptr<SettingsStore> s);
    SettingsStore& settings();
    GuiSkin*& guiSkin() { return guiSkin_; }
    std::vector<GuiCommand>& guiCommands() { return guiCommands_; }
    bool inGuiPass() const { return inGui_; }

    // Time.
    float deltaTime = 0, unscaledDeltaTime = 0, time = 0, realTime = 0, timeScale = 1;
    long frameCount = 0;
    // Wall-clock real time instead of frame-summed (the window backend sets it).
    bool realClock = false;

    // The window may sleep while the picture stays the same. A script whose picture will change on its own after
    // a known time (a clock's next second, a message's end) says so each frame; the earliest wins. Game seconds.
    void WakeIn(float seconds) {
        if (seconds < wakeIn_) wakeIn_ = seconds < 0 ? 0 : seconds;
    }
    // The earliest asked for during the last frame; very large when nobody asked.
    float wakeIn() const { return wakeIn_; }

    // Scene contents (roots in creation order).
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    GameObject* AddRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    // Removes at once every root made since Roots() was `first` long, without their OnDestroy: for trial objects
    // that never took part in the scene.
    void DiscardRootsFrom(size_t first);
    void MarkDestroy(GameObject* obj);
    void MarkDestroy(Component* c);
    void OnComponentAttached(Component* c);
    // The component as a script, or null; cheaper than a dynamic_cast.
    static Behaviour* AsBehaviour(Component* c);
    void AwakeTree(GameObject* obj);
    bool building() const { return building_ > 0; }

    const std::vector<Camera*>& Cameras();
    const std::vector<BoxCollider*>& Colliders();
    const std::vector<Rigidbody*>& Bodies();
    // Every canvas attached (templates too), and a number that changes whenever one joins or leaves the list.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    unsigned long long canvasEpoch() const { return canvasEpoch_; }

    ~Engine();

private:
    Engine();
    enum Phase { kUpdatePhase = 0, kLateUpdatePhase = 1, kGuiPhase = 2 };  // bit 1 << phase of the skip bits
    template <class F>
    void ForEachBehaviour(int phase, F&& f);
    void RebuildPhases();
    void FlushAwake();
    void RunStarts();
    void ProcessDestroys();
    void DoSceneLoad();
    void Compact();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<class Behaviour*> behaviours_;
    // For Update, LateUpdate and OnGui: the scripts that take part, in attach order (most tiles take part in
    // none), and the phase changes they are up to date with.
    std::vector<class Behaviour*> phases_[3];
    unsigned long long phasesBuiltAt_ = ~0ull;
    std::vector<class Behaviour*> awakeQueue_;
    std::vector<class Behaviour*> startQueue_;  // attached, not started yet
    std::vector<Camera*> cameras_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Canvas*> canvases_;
    unsigned long long canvasEpoch_ = 0;
    std::vector<Ref<GameObject>> destroyObjs_;
    std::vector<Ref<Component>> destroyComps_;
    std::string pendingScene_;
    std::string sceneName_;
    bool quit_ = false;
    int building_ = 0;
    bool inGui_ = false;
    float wakeIn_ = kNoWake;
    static constexpr float kNoWake = 1e30f;
    InputState input_;
    std::unique_ptr<SettingsStore> settings_;
    GuiSkin* guiSkin_ = nullptr;
    std::vector<GuiCommand> guiCommands_;
    friend struct EngineBuildScope;
};

// While alive, Awake calls wait until the whole tree is made (a scene build or a template).
struct EngineBuildScope {
    EngineBuildScope();
    ~EngineBuildScope();
};

}  // namespace tessera
