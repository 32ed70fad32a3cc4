/*
 * Checks the spatial side of the engine, then resource lookup and random numbers. Rotations are
 * judged by where they carry the axes, and the physics tests place boxes whose distances can be
 * worked out by hand. Those tests start from a reset engine, while the resource test changes
 * process-wide paths and puts them in order itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "tests/support/ExpectNear.h"

using namespace tessera;

namespace {

using tessera::testing::ExpectNear;

TEST(Rotation, EulerAnglesApplyZThenXThenY) {
    // Z first carries +x to +y, then X carries +y to +z. The other orders end elsewhere.
    ExpectNear(Quat::Euler(90, 0, 90) * Vec3::Right(), {0, 0, 1});
    // X carries +y to +z, then Y carries +z to +x. With Y first, +y would stay put and end at +z.
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3::Up(), {1, 0, 0});
    // A tile turned 270 degrees about x shows its +y face towards -z.
    ExpectNear(Quat::Euler(270, 0, 0) * Vec3::Up(), {0, 0, -1});
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
}

TEST(Rotation, EulerAnglesRoundTrip) {
    Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        // x stays clear of 90 degrees either way, where y and z turn about the same axis and
        // cannot be told apart.
        Vec3 e{Random::Range(-80.0f, 80.0f), Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f)};
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Different angles can describe the same rotation, so the turned axes are compared and not
        // the angles.
        for (Vec3 v : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) ExpectNear(q * v, back * v, 1e-4f);
    }
}

class SpaceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // The distances expected below count on a collider one unit wide, so that scale is the box's
    // size.
    static GameObject* Box(const char* name, Vec3 pos, Quat rot, Vec3 scale) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetLocalPosition(pos);
        g->transform().SetLocalRotation(rot);
        g->transform().SetLocalScale(scale);
        g->AddComponent<BoxCollider>();
        return g;
    }
};

TEST_F(SpaceTest, ParentingKeepsWorldPlacementAndRotateAroundMovesAndTurns) {
    GameObject* root = GameObject::Create("Root");
    root->transform().SetLocalPosition({10, 0, 0});
    root->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    root->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetParent(&root->transform());
    ExpectNear(child->transform().position(), {1, 2, 3});
    // The parent doubles everything, so a local scale of 0.5 keeps the world size at 1.
    ExpectNear(child->transform().localScale(), {0.5f, 0.5f, 0.5f});
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});  // +z turned to +x, doubled

    GameObject* g = GameObject::Create("G");
    g->transform().SetLocalPosition({1, 0, 0});
    g->transform().RotateAround({0, 0, 0}, Vec3::Up(), 90);
    // A turn that takes +z to +x takes +x to -z.
    ExpectNear(g->transform().position(), {0, 0, -1});
    ExpectNear(g->transform().forward(), {1, 0, 0});
}

TEST_F(SpaceTest, RaycastReturnsNearestAmongRotatedAndScaledBoxes) {
    Box("Far", {0, 0, 20}, Quat::Identity(), {1, 1, 1});
    Box("Turned", {0, 0, 10}, Quat::Euler(0, 45, 0), {1, 1, 1});  // corner towards the ray at z = 10 - 0.707
    Box("Long", {0.8f, 0, 6}, Quat::Identity(), {1, 1, 4});       // reaches z = 4..8, but beside the ray
    Box("Behind", {0, 0, -5}, Quat::Identity(), {1, 1, 1});
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    // Turned is met at about 9.29 and Far at 19.5; Long spans x = 0.3..1.3 and misses the ray at x
    // = 0.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.gameObject()->name, "Turned");
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.5f), 1e-3f);

    // Stretched along x, the long box now covers the ray and is nearer.
    GameObject::Find("Long")->transform().SetLocalScale({2, 1, 4});
    // Long now spans x = -0.2..1.8, and its near face lies at z = 6 - 2 = 4.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.gameObject()->name, "Long");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 3.9f)) << "maximum length is respected";

    GameObject::Find("Long")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.gameObject()->name, "Turned") << "inactive objects are not hit";
}

TEST_F(SpaceTest, SphereQueriesSeeBoxesARadiusAway) {
    Box("Wall", {0, 0, 5}, Quat::Identity(), {10, 10, 1});
    // The wall's near face is at z = 4.5. From 3.6 the sphere reaches 4.6 and touches it; from 3.4
    // it reaches only 4.4.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.6f}, 1.0f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3.4f}, 1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({{0, 0, 0}, {0, 0, 1}}, 0.5f, hit, 100));
    // The distance is the path of the sphere's centre, which stops one radius before the face: 4.5
    // - 0.5 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(SpaceTest, RigidBodyFollowsConstantForceUnlessKinematic) {
    GameObject* g = GameObject::Create("Rocket");
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    g->AddComponent<ConstantForce>()->force = {0, 2, 0};
    Engine::Get().RunFrames(60, 1.0f / 60);
    // An acceleration of 2 for one second gives speed 2 and height 1. The height has a wider
    // tolerance because moving in steps adds a small error, about 0.017 if speed is updated before
    // position.
    EXPECT_NEAR(rb->velocity.y, 2.0f, 1e-3f);
    EXPECT_NEAR(g->transform().position().y, 1.0f, 0.05f);
    rb->isKinematic = true;
    float y = g->transform().position().y;
    Engine::Get().RunFrames(10, 1.0f / 60);
    // The force is still attached, so exact equality shows that a kinematic body ignores it.
    EXPECT_EQ(g->transform().position().y, y);
}

TEST(ResourcesTest, OverlayWinsOverBuiltInFilesAndPathsStayInside) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / "tessera-res-base";
    fs::path over = fs::temp_directory_path() / "tessera-res-over";
    // A run that was cut short may have left these folders behind.
    fs::remove_all(base);
    fs::remove_all(over);
    fs::create_directories(base / "LevelTab");
    fs::create_directories(over / "LevelTab");
    std::ofstream(base / "LevelTab/a.txt") << "built-in";
    std::ofstream(base / "LevelTab/b.txt") << "only built-in";
    std::ofstream(over / "LevelTab/a.txt") << "overlay";
    // This file really exists, so the refusal of the path with ".." below is due to the path and
    // not to a missing file.
    std::ofstream(base / "secret.txt") << "outside";
    // The base folder is shared by the whole process, so it is remembered here and set back at the
    // end.
    std::string oldBase = Resources::BaseDir();
    Resources::SetBaseDir(base.string());
    Resources::ClearOverlays();
    Resources::AddOverlay(over.string());
    // Names are given without their extension; a.txt exists in both places, and the overlay's text
    // must win.
    EXPECT_EQ(Resources::LoadText("LevelTab/a").value_or(""), "overlay");
    EXPECT_EQ(Resources::LoadText("LevelTab/b").value_or(""), "only built-in");
    EXPECT_FALSE(Resources::LoadText("LevelTab/missing").has_value());
    EXPECT_FALSE(Resources::LoadText("LevelTab/../secret").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    Resources::ClearOverlays();
    Resources::SetBaseDir(oldBase);
    fs::remove_all(base);
    fs::remove_all(over);
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 7));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 7), a[size_t(i)]);
    // The upper bound is excluded: Range(0, 7) gives 0 to 6.
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 7);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it in 32-bit signed
    // arithmetic would overflow.
    int extreme = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(extreme, INT32_MAX);
}

}  // namespace
