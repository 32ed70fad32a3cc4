// The celebration pieces stop after their own times; a body name is looked up over the whole scene.

#include "play/FireworkPiece.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

// A piece timed as the celebration table says.
GameObject* Piece(const std::string& name) {
    // A name that is not in the table leaves row null; the piece then gets a delay of 0, an empty
    // body name and no body child.
    const CelebrationPiece* row = nullptr;
    for (const CelebrationPiece& p : CelebrationPieces())
        if (name == p.piece) row = &p;
    const char* body = row ? row->body : "";
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Rigidbody>()->useGravity = false;
    // With gravity off, this upward force is what lifts the piece, so a rising height shows that
    // its timer has not stopped it yet.
    g->AddComponent<ConstantForce>()->force = {0, 10, 0};
    auto* timing = g->AddComponent<FireworkPiece>();
    timing->delay = row ? row->delay : 0;
    timing->bodyName = body;
    // The body is the piece's first child, which the shared-name test relies on when it reads
    // GetChild(0).
    if (body[0]) GameObject::Create(body, &g->transform());
    return g;
}

TEST(Fireworks, RocketThreeStopsAfterTwoSecondsAndStaysVisible) {
    Engine::Reset();
    GameObject* g = Piece("Rocket3");
    GameObject* shell = GameObject::Create("Shell", &g->transform());
    // 115 frames are about 1.92 s, just short of the two seconds; the ten after the height check
    // bring it to 125 frames, about 2.08 s.
    Engine::Get().RunFrames(115);
    EXPECT_FALSE(g->GetComponent<Rigidbody>()->isKinematic);
    float y = g->transform().position().y;
    EXPECT_GT(y, 0);
    Engine::Get().RunFrames(10);
    EXPECT_TRUE(g->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(g->GetComponent<ConstantForce>()->enabled());
    EXPECT_TRUE(shell->activeSelf());
    float stopped = g->transform().position().y;
    // Another second must leave the height unchanged, so neither the force nor leftover speed may
    // still carry the piece.
    Engine::Get().RunFrames(60);
    EXPECT_FLOAT_EQ(g->transform().position().y, stopped);
}

TEST(Fireworks, ASharedBodyNameHidesOneActiveBodyPerPiece) {
    Engine::Reset();
    // The firecracker has to be created before the rocket, because the lookup takes the first
    // active body in scene order.
    GameObject* cracker = Piece("Firecracker2");
    GameObject* rocket = Piece("Rocket2");
    auto body = [](GameObject* g) { return g->transform().GetChild(0)->gameObject(); };
    // 182 frames are about 3.03 s, past the rocket's time but not the firecracker's; the later 122
    // frames bring the total to about 5.07 s.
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
    int timed = 0;
    for (Behaviour* b : scripts)
        if (auto* piece = dynamic_cast<FireworkPiece*>(b)) {
            // The timers are counted apart from the field checks, since a template without timers
            // would run none of those checks and still pass.
            ++timed;
            for (const CelebrationPiece& p : CelebrationPieces())
                if (piece->gameObject()->name == p.piece) {
                    EXPECT_EQ(piece->delay, p.delay) << p.piece;
                    EXPECT_EQ(piece->bodyName, p.body) << p.piece;
                }
        }
    EXPECT_EQ(timed, 8);
    // Every piece stops within ten seconds; the ones with a body name have hidden one.
    Engine::Get().RunFrames(10 * 60 + 5);
    std::vector<Rigidbody*> bodies;
    g->GetComponentsInChildren<Rigidbody>(bodies, true);
    // The size is asserted first so that the loop below cannot pass on an empty or partial list.
    ASSERT_EQ(bodies.size(), 8u);
    for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->isKinematic) << rb->gameObject()->name;
}

}  // namespace
}  // namespace tessera::testing
