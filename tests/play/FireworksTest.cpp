// The celebration pieces stop after their own times; a body name is looked up over the whole scene.

#include "play/Firecracker1.h"
#include "play/Firecracker2.h"
#include "play/Firecracker3.h"
#include "play/Rocket1.h"
#include "play/Rocket2.h"
#include "play/Rocket3.h"
#include "play/Rocket4.h"
#include "play/Rocket5.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

template <class P>
GameObject* Piece(const std::string& name, const char* body) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Rigidbody>()->useGravity = false;
    g->AddComponent<ConstantForce>()->force = {0, 10, 0};
    g->AddComponent<P>();
    if (body[0]) GameObject::Create(body, &g->transform());
    return g;
}

TEST(Fireworks, RocketThreeStopsAfterTwoSecondsAndStaysVisible) {
    Engine::Reset();
    GameObject* g = Piece<Rocket3>("Rocket3", "");
    GameObject* shell = GameObject::Create("Shell", &g->transform());
    Engine::Get().RunFrames(115);
    EXPECT_FALSE(g->GetComponent<Rigidbody>()->isKinematic);
    float y = g->transform().position().y;
    EXPECT_GT(y, 0);
    Engine::Get().RunFrames(10);
    EXPECT_TRUE(g->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(g->GetComponent<ConstantForce>()->enabled);
    EXPECT_TRUE(shell->activeSelf());
    float stopped = g->transform().position().y;
    Engine::Get().RunFrames(60);
    EXPECT_FLOAT_EQ(g->transform().position().y, stopped);
}

TEST(Fireworks, ASharedBodyNameHidesOneActiveBodyPerPiece) {
    Engine::Reset();
    GameObject* cracker = Piece<Firecracker2>("Firecracker2", "MeshRenderer2");
    GameObject* rocket = Piece<Rocket2>("Rocket2", "MeshRenderer2");
    auto body = [](GameObject* g) { return g->transform().GetChild(0)->gameObject(); };
    Engine::Get().RunFrames(3 * 60 + 2);
    // The rocket times out first and hides the first active body of that name, which is the firecracker's.
    EXPECT_FALSE(body(cracker)->activeSelf());
    EXPECT_TRUE(body(rocket)->activeSelf());
    EXPECT_TRUE(rocket->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(cracker->GetComponent<Rigidbody>()->isKinematic);
    Engine::Get().RunFrames(2 * 60 + 2);
    EXPECT_FALSE(body(rocket)->activeSelf());
    EXPECT_TRUE(cracker->GetComponent<Rigidbody>()->isKinematic);
}

TEST(Fireworks, TheCelebrationTemplateCarriesAllEightTimers) {
    Engine::Reset();
    RegisterGame();
    const GameObject* t = Resources::LoadPrefab("MyParticles/MyParticlesB");
    ASSERT_NE(t, nullptr);
    GameObject* g = Instantiate(t, Vec3::Zero(), Quat::Identity());
    std::vector<Behaviour*> scripts;
    g->GetComponentsInChildren<Behaviour>(scripts, true);
    auto count = [&]<class... P>() {
        int n = 0;
        for (Behaviour* b : scripts) n += ((dynamic_cast<P*>(b) != nullptr ? 1 : 0) + ...);
        return n;
    };
    EXPECT_EQ((count.template
               operator()<Firecracker1, Firecracker2, Firecracker3, Rocket1, Rocket2, Rocket3, Rocket4, Rocket5>()),
              8);
    // Every piece stops within ten seconds; the ones with a body name have hidden one.
    Engine::Get().RunFrames(10 * 60 + 5);
    std::vector<Rigidbody*> bodies;
    g->GetComponentsInChildren<Rigidbody>(bodies, true);
    ASSERT_EQ(bodies.size(), 8u);
    for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->isKinematic) << rb->gameObject()->name;
}

}  // namespace
}  // namespace tessera::testing
