/*
 * Builds the art templates through their builder functions and checks them in two ways: by
 * inspecting the parts, materials and colliders of the finished template, and by cloning it into a
 * running scene and stepping frames. Make produces the template, ExpectRenderersComplete checks
 * its drawable parts, and Instantiate gives the clone that moves, fades or is hit by rays. Engine
 * state is global, so SetUp resets it before each test, and the background test resets it again
 * per theme. Timed checks depend on the fixed step, because frame counts stand for seconds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "scenes/art/Looks.h"
#include "scenes/art/Meshes.h"
#include "scenes/art/Templates.h"

using namespace tessera;
using namespace tessera::art;

namespace {

// Sixty steps make one second, so the frame counts below read as time: 15 frames are 0.25 s and 37
// frames about 0.617 s.
constexpr float kDt = 1.0f / 60.0f;

class ArtTemplates : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // A template made the way the resource loader makes one.
    static std::unique_ptr<GameObject> Make(const Resources::PrefabBuilder& build, const char* name = "T") {
        auto root = GameObject::CreateTemplate(name);
        build(*root);
        return root;
    }
    // Every renderer has a mesh and one live material per submesh.
    static void ExpectRenderersComplete(const GameObject& root, size_t atLeast = 1) {
        std::vector<MeshRenderer*> renderers;
        root.GetComponentsInChildren(renderers, true);
        // Without a lower bound, a template with no renderers would skip the loop and pass.
        EXPECT_GE(renderers.size(), atLeast);
        for (auto* r : renderers) {
            SCOPED_TRACE(r->gameObject()->name);
            // ASSERT returns from this helper only, so the calling test goes on after a failure
            // here. The mesh has to be tested first, because the next line reads its submesh
            // count.
            ASSERT_TRUE(r->mesh);
            ASSERT_EQ(r->materials.size(), r->mesh->submeshes.size());
            for (auto& m : r->materials) EXPECT_TRUE(m);
        }
    }
};

// The decoration templates a level can name, exactly as the level data spells them.
const char* const kDecorationPaths[] = {
    "Themes0/MyDecorations/T_asian_shaped2",  "Themes0/MyDecorations/T_asian_shaped3",
    "Themes0/MyDecorations/T_asian_shaped4",  "Themes0/MyDecorations/T_asian_shaped5",
    "Themes0/MyDecorations/T_asian_shaped41", "Themes0/MyDecorations/T_green_tree1",
    "Themes0/MyDecorations/T_green_tree2",    "Themes0/MyDecorations/T_green_tree3",
    "Themes0/MyDecorations/T_green_tree4",    "Themes0/MyDecorations/T_peach1",
    "Themes0/MyDecorations/T_peach2",         "Themes0/MyDecorations/T_peach3",
    "Themes0/MyDecorations/T_peach4",         "Themes1/MyDecorations/T_spring2",
    "Themes1/MyDecorations/T_spring3",        "Themes1/MyDecorations/T_spring4",
    "Themes3/MyDecorations/T_peach1",         "Themes3/MyDecorations/T_peach2",
    "Themes3/MyDecorations/T_peach3",         "Themes3/MyDecorations/T_peach4",
    "Themes3/MyDecorations/T_spring2",        "Themes3/MyDecorations/T_spring3",
    "Themes3/MyDecorations/T_spring4",        "Themes1/MyDecorations/Rock_Chunk1",
    "Themes1/MyDecorations/Rock_Chunk3",      "Themes1/MyDecorations/Rock_Large_Flat_Dirt",
    "Themes1/MyDecorations/Rock_Medium",
};

}  // namespace

TEST_F(ArtTemplates, TilesCarryFaceAndBodySlotsAndACellSizedCollider) {
    for (auto build : {BuildMjCubeTemplate, BuildFruitCubeTemplate}) {
        auto tpl = Make(build);
        auto* r = tpl->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->materials.size(), 2u);
        ExpectRenderersComplete(*tpl);
        auto* box = tpl->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        // A cube centred on the origin covers the same space after a quarter turn, so a clone
        // turned by 270 degrees still fills exactly its cell.
        EXPECT_EQ(box->size(), (Vec3{kCellSize, kCellSize, kCellSize}));
        EXPECT_EQ(box->center(), Vec3{});
    }
}

// Tiles are cloned turned 270 degrees about x; a ray must still meet the near side half a cell before the centre.
TEST_F(ArtTemplates, ATurnedTileIsHitByARayAtItsNearSide) {
    auto tpl = Make(BuildMjCubeTemplate);
    GameObject* tile = Instantiate(tpl.get(), {1, 2, 3}, Quat::Euler(270, 0, 0));
    ASSERT_TRUE(tile);
    RaycastHit hit;
    // The ray starts at z -10 and the tile's centre is at z 3, 13 units ahead, so the near face
    // lies at 13 minus half a cell.
    ASSERT_TRUE(Physics::Raycast({{1.2f, 2.1f, -10}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.gameObject(), tile);
    EXPECT_NEAR(hit.distance, 13 - kCellSize / 2, 1e-3f);
}

TEST_F(ArtTemplates, RingBurstGrowsFadesAndRemovesItselfAfterAboutSixTenths) {
    auto tpl = Make(BuildRingEffectTemplate);
    ExpectRenderersComplete(*tpl);
    GameObject* a = Instantiate(tpl.get(), {0, 1, 0}, Quat::Identity());
    // A Ref tests false once its object is destroyed, so it can still be asked about the burst
    // after that has removed itself; the raw pointer could not.
    Ref<GameObject> first(a);
    Engine::Get().RunFrames(15, kDt);
    // A second burst started later fades on its own schedule.
    Ref<GameObject> second(Instantiate(tpl.get(), {2, 1, 0}, Quat::Identity()));
    Engine::Get().RunFrames(15, kDt);  // first at 0.5 s, second at 0.25 s
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    auto alphaOf = [](GameObject* g) {
        return g->transform().Find("Ring")->gameObject()->GetComponent<MeshRenderer>()->materials[0]->color.a;
    };
    auto scaleOf = [](GameObject* g) { return g->transform().Find("Ring")->localScale().x; };
    EXPECT_LT(alphaOf(first.get()), alphaOf(second.get()));
    EXPECT_GT(scaleOf(first.get()), scaleOf(second.get()));
    EXPECT_EQ(alphaOf(tpl.get()), 1.0f) << "the template's shared material must not fade";
    // At 37 frames the first burst is gone, while the second, at 22 frames or 0.367 s, must still
    // exist. The 15 frames run after this bring the second to the same 37.
    Engine::Get().RunFrames(7, kDt);  // 0.617 s
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    Engine::Get().RunFrames(15, kDt);
    EXPECT_FALSE(second);
}

TEST_F(ArtTemplates, RingFacesTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // This turns the camera about 54 degrees away from the identity rotation the clone starts
    // with, so a ring that never turned would miss the 0.1 limit by far.
    cam->transform().SetLocalEulerAngles({30, 45, 0});
    auto tpl = Make(BuildRingEffectTemplate);
    GameObject* ring = Instantiate(tpl.get(), {0, 0, 0}, Quat::Identity());
    Engine::Get().RunFrames(2, kDt);
    EXPECT_LT(Angle(ring->transform().rotation(), cam->transform().rotation()), 0.1f);
}

TEST_F(ArtTemplates, CelebrationPiecesHaveBodiesForcesAndNamedBodyObjects) {
    auto tpl = Make(BuildCelebrationTemplate, "MyParticlesB");
    ExpectRenderersComplete(*tpl, 8);
    // Rows follow the order of CelebrationPieces(), since the loop compares both lists by index.
    // The size check has to come before that loop, or a shorter list would be read past its end.
    const std::pair<const char*, const char*> expected[] = {
        {"Firecracker1", "MeshRenderer1"}, {"Firecracker2", "MeshRenderer2"}, {"Firecracker3", "MeshRenderer3"},
        {"Rocket1", "MeshRenderer"},       {"Rocket2", "MeshRenderer2"},      {"Rocket3", ""},
        {"Rocket4", "MeshRenderer4"},      {"Rocket5", "MeshRenderer5"}};
    ASSERT_EQ(CelebrationPieces().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        auto [pieceName, bodyName] = expected[i];
        SCOPED_TRACE(pieceName);
        EXPECT_STREQ(CelebrationPieces()[i].piece, pieceName);
        EXPECT_STREQ(CelebrationPieces()[i].body, bodyName);
        Transform* piece = tpl->transform().Find(pieceName);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->gameObject()->GetComponent<Rigidbody>());
        EXPECT_TRUE(piece->gameObject()->GetComponent<ConstantForce>());
        if (*bodyName) {
            Transform* body = piece->Find(bodyName);
            ASSERT_TRUE(body);
            EXPECT_TRUE(body->gameObject()->GetComponent<MeshRenderer>());
        }
    }
}

TEST_F(ArtTemplates, RocketsClimbAndAStoppedPieceBursts) {
    auto tpl = Make(BuildCelebrationTemplate, "MyParticlesB");
    GameObject* fx = Instantiate(tpl.get(), {0, 0, 200}, Quat::Identity());
    std::vector<float> startY;
    for (const auto& p : CelebrationPieces()) startY.push_back(fx->transform().Find(p.piece)->position().y);
    Engine::Get().RunFrames(60, kDt);
    for (size_t i = 0; i < CelebrationPieces().size(); ++i) {
        const char* name = CelebrationPieces()[i].piece;
        float climbed = fx->transform().Find(name)->position().y - startY[i];
        // A rocket climbs over ten units in its first second; a firecracker drifts up.
        EXPECT_GT(climbed, std::string(name).rfind("Rocket", 0) == 0 ? 10.0f : 2.0f) << name;
    }
    // What the piece's timing script does at the end of its delay.
    GameObject* rocket = fx->transform().Find("Rocket2")->gameObject();
    Transform* burst = rocket->transform().Find("Burst");
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    GameObject::Find("MeshRenderer2")->SetActive(false);
    // A kinematic body is no longer moved by forces or velocity, so the position after two more
    // frames can be compared exactly, without a tolerance.
    rocket->GetComponent<Rigidbody>()->isKinematic = true;
    rocket->GetComponent<ConstantForce>()->SetEnabled(false);
    Vec3 stoppedAt = rocket->transform().position();
    Engine::Get().RunFrames(2, kDt);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    EXPECT_FALSE(rocket->transform().Find("Trail")->gameObject()->activeSelf());
    EXPECT_EQ(rocket->transform().position(), stoppedAt);
    EXPECT_TRUE(rocket->GetComponent<FireworkBurst>()->fired());
    // Rocket1 was not stopped, so its burst must stay hidden: the stop of one piece must not set
    // off another.
    EXPECT_FALSE(fx->transform().Find("Rocket1")->Find("Burst")->gameObject()->activeSelf());
}

TEST_F(ArtTemplates, PathComesFromHighAndFarAndEndsWhereTheCloneStands) {
    auto tpl = Make(BuildPathStartTemplate, "PathStart");
    GameObject* clone = Instantiate(tpl.get(), {0, 0, 0}, Quat::Identity());
    GameObject* mast = GameObject::Create("PathMastObj:0");
    mast->transform().SetLocalPosition({39.2f, 1.2f, 39.2f});
    clone->transform().SetParent(&mast->transform());
    // Set after parenting, so the clone ends at the mast plus this offset: 39.2 - 0.8 gives 38.4
    // in x and z, at height 1.2. The path is asked only after this move, so its end has to follow
    // the clone's present place.
    clone->transform().SetLocalPosition({-0.8f, 0, -0.8f});
    auto* path = clone->GetComponent<PathCurve>();
    ASSERT_TRUE(path);
    const Vec3 home = clone->transform().position();
    const float len = path->Length();
    // At 15 units a second the flight takes two to four seconds.
    EXPECT_GT(len, 30.0f);
    EXPECT_LT(len, 60.0f);
    EXPECT_LT(Distance(path->PointAtDistance(len), home), 1e-3f);
    EXPECT_LT(Distance(path->PointAtDistance(len + 10), home), 1e-3f);
    Vec3 start = path->PointAtDistance(0) - home;
    EXPECT_GT(start.y, 15.0f);
    EXPECT_GT(Length(Vec3{start.x, 0, start.z}), 20.0f);
    // A smooth arc: it only comes down, and never turns sharply between nearby points.
    Vec3 prev = path->PointAtDistance(0);
    Quat prevRot = path->RotationAtDistance(0);
    // A length between 30 and 60 gives about 60 to 120 samples. Each is compared with the one
    // before, so the height tolerance of 1e-4 and the 15-degree limit apply per half unit.
    for (float d = 0.5f; d <= len; d += 0.5f) {
        Vec3 p = path->PointAtDistance(d);
        Quat r = path->RotationAtDistance(d);
        EXPECT_LE(p.y, prev.y + 1e-4f) << "at " << d;
        EXPECT_LT(Angle(prevRot, r), 15.0f) << "at " << d;
        prev = p;
        prevRot = r;
    }
}

TEST_F(ArtTemplates, EveryDecorationNameHasABuilderThatMakesAModel) {
    const auto& builders = SceneryBuilders();
    // Equal sizes together with a successful find for each listed path mean that the two sets of
    // names match exactly. This relies on the list having no repeated path.
    EXPECT_EQ(builders.size(), std::size(kDecorationPaths)) << "builders for names no level uses";
    for (const char* path : kDecorationPaths) {
        SCOPED_TRACE(path);
        auto it = builders.find(path);
        ASSERT_NE(it, builders.end());
        auto tpl = Make(it->second);
        ExpectRenderersComplete(*tpl);
        // Scenery must never catch the rays that pick tiles.
        std::vector<BoxCollider*> colliders;
        tpl->GetComponentsInChildren(colliders, true);
        EXPECT_TRUE(colliders.empty());
    }
}

TEST_F(ArtTemplates, EachThemeGetsItsOwnBackground) {
    // The set compares pointers, so it counts separate material objects, not separate colours.
    // Holding the shared pointers also keeps earlier materials alive through Engine::Reset(), so a
    // later one cannot get a freed address and be counted as the same.
    std::set<std::shared_ptr<Material>> groundPaints;
    for (int theme = 0; theme < 4; ++theme) {
        SCOPED_TRACE(theme);
        // Clears the groups of earlier themes, so that the lookup by scene path below can find
        // only this theme's MoodLight.
        Engine::Reset();
        GameObject* group = GameObject::Create(kBackGroundGroupName);
        BuildBackground(theme, *group);
        ExpectRenderersComplete(*group, 3);
        for (const char* part : {"Sky", "MoodLight", "Ground", "Hills"})
            EXPECT_TRUE(group->transform().Find(part)) << part;
        EXPECT_TRUE(GameObject::Find("BackGroundGroup/MoodLight")->GetComponent<Light>());
        groundPaints.insert(
            group->transform().Find("Ground")->gameObject()->GetComponent<MeshRenderer>()->materials[0]);
        // Only the presence of these extra parts is tested; another theme that also had them would
        // still pass.
        if (theme == 2) {
            for (const char* part : {"Water", "Bridge1", "Bridge2"}) EXPECT_TRUE(group->transform().Find(part)) << part;
        }
        if (theme == 3) {
            EXPECT_TRUE(group->transform().Find("Petals"));
        }
        std::vector<BoxCollider*> colliders;
        group->GetComponentsInChildren(colliders, true);
        EXPECT_TRUE(colliders.empty());
    }
    EXPECT_EQ(groundPaints.size(), 4u);
}
