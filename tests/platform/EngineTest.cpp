/*
 * Pins down the engine's rules on small scripts: the order of calls within a frame, resting and
 * waking, when scenes are built and replaced, when destroyed objects go, and how lookup, messages
 * and templates work. The scripts write their calls to one shared event list, and a test runs
 * frames by hand and compares that list. The order of entries is mostly what is being tested, so
 * adding a script or moving an AddComponent call changes the expected lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace tessera;

namespace {

// Shared by every script in these tests and emptied in SetUp; a test that wants a single frame's
// events also clears it before that frame.
std::vector<std::string> gEvents;

// Logs its lifecycle calls as "tag.Call" and keeps the last message values it received. The tag is
// usually set after AddComponent, so an Awake that runs during the add is logged under the default
// "r".
class Recorder : public Cloneable<Recorder, Behaviour> {
public:
    std::string tagName = "r";
    int lastInt = 0;
    std::string lastText;
    void Awake() override { gEvents.push_back(tagName + ".Awake"); }
    void Start() override { gEvents.push_back(tagName + ".Start"); }
    void Update() override { gEvents.push_back(tagName + ".Update"); }
    void LateUpdate() override { gEvents.push_back(tagName + ".LateUpdate"); }
    void OnGui() override { gEvents.push_back(tagName + ".OnGui"); }
    void OnDestroy() override { gEvents.push_back(tagName + ".OnDestroy"); }
    // Looks the name up in kMessages, so a new message needs an entry there as well as a method.
    bool HandleMessage(std::string_view name, const MessageArg& arg) override {
        return DispatchMessage(this, kMessages, name, arg);
    }
    void OnSetValue(const MessageArg& a) { lastInt = ArgInt(a); }
    void OnSetText(const MessageArg& a) { lastText = ArgString(a); }
    static constexpr MessageEntry<Recorder> kMessages[] = {{"SetValue", &Recorder::OnSetValue},
                                                           {"SetText", &Recorder::OnSetText}};
};

// Makes a child object during its first Update.
class Spawner : public Cloneable<Spawner, Behaviour> {
public:
    void Update() override {
        if (done) return;
        // Set before the object is made, so later updates leave at the check above and only one
        // object is ever spawned.
        done = true;
        GameObject* g = GameObject::Create("Spawned");
        g->AddComponent<Recorder>()->tagName = "spawned";
    }
    bool done = false;
};

// Updates only (no LateUpdate or OnGui of its own); rests after `rounds` updates until woken.
class Sleeper : public Cloneable<Sleeper, Behaviour> {
public:
    std::string tagName = "s";
    int rounds = 1;
    void Update() override {
        gEvents.push_back(tagName + ".Update");
        // Rests only when the count hits exactly 0, so rounds must be at least 1: starting from 0
        // it would go to -1 and carry on updating.
        if (--rounds == 0) Rest(true);
    }
    // Gives the script that many more updates, after which it rests again by itself.
    void Wake(int more) {
        rounds = more;
        Rest(false);
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        gEvents.clear();
    }
    // Gives SIZE_MAX for an event that did not happen, so an EXPECT_LT with a missing event on its
    // left side fails.
    static size_t IndexOf(const std::string& e) {
        for (size_t i = 0; i < gEvents.size(); ++i)
            if (gEvents[i] == e) return i;
        return SIZE_MAX;
    }
};

TEST_F(EngineTest, LifecycleRunsInFrameOrderAndStartPrecedesFirstUpdate) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Recorder>()->tagName = "a";
    g->AddComponent<Spawner>();
    // Outside a build, Awake runs as the component is added (before the caller sets its fields).
    EXPECT_EQ(gEvents, std::vector<std::string>{"r.Awake"});
    Engine::Get().Frame(1.0f / 60);
    // The spawner was attached second, so the new object's Awake falls between a's Update and
    // LateUpdate. The new object gets no Start, Update or LateUpdate in this frame.
    std::vector<std::string> first{"a.Start", "a.Update", "r.Awake", "a.LateUpdate", "a.OnGui"};
    EXPECT_EQ(std::vector<std::string>(gEvents.begin() + 1, gEvents.end()), first);
    gEvents.clear();
    Engine::Get().Frame(1.0f / 60);
    // An object made during an update starts in the next frame, before its first update.
    EXPECT_LT(IndexOf("spawned.Start"), IndexOf("spawned.Update"));
    // The new object was made last, yet it starts before the older object updates: starts come
    // before all updates of the frame.
    EXPECT_LT(IndexOf("spawned.Start"), IndexOf("a.Update"));
}

// Scripts leave the phases they have nothing for, and rest and wake; the ones called keep their attach order.
TEST_F(EngineTest, RestingAndPhaselessScriptsAreLeftOutAndTheRestKeepTheirOrder) {
    GameObject* g = GameObject::Create("A");
    auto* first = g->AddComponent<Sleeper>();
    first->tagName = "first";
    first->rounds = 2;
    g->AddComponent<Recorder>()->tagName = "middle";
    auto* last = g->AddComponent<Sleeper>();
    last->tagName = "last";
    last->rounds = 1;
    auto frame = [] {
        gEvents.clear();
        Engine::Get().Frame(1.0f / 60);
        return gEvents;
    };
    using Events = std::vector<std::string>;
    // The result is left unused: this frame also holds the recorder's Start, and it uses up the
    // only round of "last", which rests from here on.
    frame();
    // The second round of "first" is used here, so the next frame has only "middle".
    EXPECT_EQ(frame(), (Events{"first.Update", "middle.Update", "middle.LateUpdate", "middle.OnGui"}));
    EXPECT_EQ(frame(), (Events{"middle.Update", "middle.LateUpdate", "middle.OnGui"}));
    // Woken, each comes back in its own place; a script attached later joins at the end from its first frame.
    last->Wake(5);
    first->Wake(5);
    EXPECT_EQ(frame(), (Events{"first.Update", "middle.Update", "last.Update", "middle.LateUpdate", "middle.OnGui"}));
    frame();
    auto* later = g->AddComponent<Sleeper>();
    later->tagName = "later";
    later->rounds = 100;
    EXPECT_EQ(frame(), (Events{"first.Update", "middle.Update", "last.Update", "later.Update", "middle.LateUpdate",
                               "middle.OnGui"}));
    // Called between frames, yet the script still runs its whole next frame and gets OnDestroy at
    // the end of it.
    Destroy(g->GetComponent<Recorder>());
    EXPECT_EQ(frame(), (Events{"first.Update", "middle.Update", "last.Update", "later.Update", "middle.LateUpdate",
                               "middle.OnGui", "middle.OnDestroy"}));
    EXPECT_EQ(frame(), (Events{"first.Update", "last.Update", "later.Update"}));
}

TEST_F(EngineTest, AwakeWaitsUntilTheSceneIsBuilt) {
    SceneRegistry::Register("BuildOrder", [] {
        GameObject* g = GameObject::Create("B");
        auto* r = g->AddComponent<Recorder>();
        gEvents.push_back("after-add");
        r->tagName = "b";  // a builder sets fields after adding; Awake must see them
    });
    ASSERT_TRUE(Engine::Get().LoadSceneNow("BuildOrder"));
    // Awake comes after the builder has returned and sees the tag "b". No frame has run, so there
    // is no Start yet.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"after-add", "b.Awake"}));
}

// The lookup stops finding a destroyed object at once, while the object and its children live on
// until the frame ends.
TEST_F(EngineTest, DestroyTakesEffectAtFrameEnd) {
    class Killer : public Cloneable<Killer, Behaviour> {
    public:
        Ref<GameObject> victim;
        bool foundAfterDestroy = false;
        void Update() override {
            // The Ref turns empty once the object is gone, so later updates do nothing.
            if (!victim) return;
            Destroy(victim.get());
            foundAfterDestroy = GameObject::Find("Victim") == nullptr ? false : true;
        }
    };
    GameObject* victim = GameObject::Create("Victim");
    GameObject* child = GameObject::Create("Child", &victim->transform());
    child->AddComponent<Recorder>()->tagName = "child";
    // Watches the child without keeping it alive, which shows that destroying the parent freed it
    // too.
    Ref<GameObject> childRef = child;
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = victim;
    Engine::Get().Frame(1.0f / 60);
    EXPECT_FALSE(k->foundAfterDestroy) << "a destroyed object is not looked up, though still allocated";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    // Makes sure the event exists before the order is compared; a missing one would count as
    // SIZE_MAX and pass as later.
    EXPECT_NE(IndexOf("child.OnDestroy"), SIZE_MAX);
    // The child ran its update in the frame it was destroyed in: removal waits for the frame's end.
    EXPECT_LT(IndexOf("child.Update"), IndexOf("child.OnDestroy"));
}

TEST_F(EngineTest, LookupFindsActiveObjectsOnlyByNameAndPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("UiPanel", &canvas->transform());
    GameObject* text = GameObject::Create("TextMessage", &panel->transform());
    GameObject::Create("Other");
    EXPECT_EQ(GameObject::Find("TextMessage"), text);
    EXPECT_EQ(GameObject::Find("Canvas/UiPanel/TextMessage"), text);
    EXPECT_EQ(GameObject::Find("UiPanel/TextMessage"), text) << "a path may start below a root";
    EXPECT_EQ(GameObject::Find("/Canvas/UiPanel/TextMessage"), text);
    EXPECT_EQ(GameObject::Find("/UiPanel/TextMessage"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(GameObject::Find("Canvas/TextMessage"), nullptr) << "path steps are direct children";

    // Only the panel is switched off, but the text below it is hidden from Find as well, by name
    // and by path.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("TextMessage"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/UiPanel/TextMessage"), nullptr);
    EXPECT_EQ(canvas->transform().Find("UiPanel/TextMessage"), &text->transform())
        << "a transform finds inactive children";
    panel->SetActive(true);

    // Names are read as they stand now: after a rename the old one finds nothing and the new one
    // works at once, also inside a path.
    text->name = "Renamed";
    EXPECT_EQ(GameObject::Find("TextMessage"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/UiPanel/Renamed"), text);
}

// One call reaches both recorders on the object. The result tells whether a script took the
// message: an unknown name gives false and leaves the earlier values alone.
TEST_F(EngineTest, MessagesReachEveryScriptAndUnknownOnesAreIgnored) {
    GameObject* g = GameObject::Create("Scripts");
    auto* r1 = g->AddComponent<Recorder>();
    auto* r2 = g->AddComponent<Recorder>();
    EXPECT_TRUE(g->SendMessage("SetValue", 7));
    EXPECT_EQ(r1->lastInt, 7);
    EXPECT_EQ(r2->lastInt, 7);
    EXPECT_TRUE(g->SendMessage("SetText", std::string("MJ:0:1:17:3:0:4")));
    EXPECT_EQ(r2->lastText, "MJ:0:1:17:3:0:4");
    EXPECT_FALSE(g->SendMessage("NobodyListens", 1.5f));
    EXPECT_EQ(r1->lastInt, 7);
}

TEST_F(EngineTest, SceneLoadHappensAfterTheFrameAndSurvivorsSurvive) {
    SceneRegistry::Register("One", [] { GameObject::Create("InOne"); });
    SceneRegistry::Register("Two", [] { GameObject::Create("InTwo"); });
    ASSERT_TRUE(Engine::Get().LoadSceneNow("One"));
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->SetKeepAcrossLoads();
    // Static because a method of a local class cannot use the function's ordinary locals. It
    // outlives the test, hence the separate assignment on the next line, which also holds when the
    // test is repeated.
    static bool seenAfterRequest;
    seenAfterRequest = false;
    class Loader : public Cloneable<Loader, Behaviour> {
    public:
        void Update() override {
            Engine::Get().LoadScene("Two");
            seenAfterRequest = GameObject::Find("InOne") != nullptr;
        }
    };
    // Held as a Ref, since the load destroys the loader along with its scene; a plain pointer
    // could not be tested afterwards.
    Ref<Loader> loaderRef = GameObject::Create("Loader")->AddComponent<Loader>();
    Engine::Get().Frame(1.0f / 60);
    EXPECT_TRUE(seenAfterRequest) << "the old scene stays for the rest of the frame";
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    // The same object is still there, not a copy made for the new scene.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_FALSE(loaderRef);
}

TEST_F(EngineTest, UnknownSceneKeepsTheCurrentOne) {
    SceneRegistry::Register("Here", [] { GameObject::Create("HereObj"); });
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Here"));
    std::string asked;
    // The handler writes to a local of this test, so it must not be called after the test returns.
    Engine::Get().onUnknownScene = [&](const std::string& n) { asked = n; };
    EXPECT_FALSE(Engine::Get().LoadSceneNow("Nowhere"));
    EXPECT_EQ(asked, "Nowhere");
    // The failed load leaves the current scene's objects in place.
    EXPECT_NE(GameObject::Find("HereObj"), nullptr);
}

// A template is built once and kept apart from the scene: frames do not run its scripts. A clone
// is a normal object with its own copies of children, components and fields.
TEST_F(EngineTest, TemplatesCloneWithChildrenAndComponentsAndNeverRun) {
    Resources::RegisterPrefab("Test/Thing", [](GameObject& root) {
        root.AddComponent<Recorder>()->tagName = "tpl";
        GameObject* c = GameObject::Create("Body", &root.transform());
        c->transform().SetLocalPosition({0, 1, 0});
    });
    const GameObject* tpl = Resources::LoadPrefab("Test/Thing");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(Resources::LoadPrefab("Test/Thing"), tpl) << "templates are cached";
    EXPECT_EQ(Resources::LoadPrefab("Test/Missing"), nullptr);
    Engine::Get().Frame(1.0f / 60);
    // No "tpl.Update" exists before the clone is made, so the one found at the end can only come
    // from the clone, which copied the tag.
    EXPECT_EQ(IndexOf("tpl.Update"), SIZE_MAX);
    GameObject* clone = Instantiate(tpl, {1, 2, 3}, Quat::Identity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "Thing(Clone)");
    Transform* body = clone->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    // The body is 1 above its parent and the clone stands at y = 2, so its world height is 3.
    EXPECT_NEAR(body->position().y, 3.0f, 1e-5f);
    Engine::Get().Frame(1.0f / 60);
    EXPECT_NE(IndexOf("tpl.Update"), SIZE_MAX);
}

TEST_F(EngineTest, PauseAndQuitReachScripts) {
    class Pauser : public Cloneable<Pauser, Behaviour> {
    public:
        std::vector<bool> seen;
        bool quit = false;
        void OnPause(bool p) override { seen.push_back(p); }
        void OnQuit() override { quit = true; }
    };
    auto* p = GameObject::Create("P")->AddComponent<Pauser>();
    // No frame is run in this test: pause and quit reach the scripts within the calls themselves,
    // in the order made.
    Engine::Get().Pause(true);
    Engine::Get().Pause(false);
    Engine::Get().NotifyQuit();
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(p->quit);
}

}  // namespace
