// World values are kept between reads; these cases change things behind a kept value and check nothing stale leaks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "tests/support/ExpectNear.h"

using namespace tessera;

namespace {

using tessera::testing::ExpectNear;

// The same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(Quat a, Quat b) {
    for (Vec3 v : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) ExpectNear(a * v, b * v);
}

// World matrix composed from the local fields alone, with nothing kept.
Mat4 FromScratch(const Transform& t) {
    return t.parent() ? FromScratch(*t.parent()) * t.LocalMatrix() : t.LocalMatrix();
}

void ExpectMatchesFromScratch(const Transform& t) {
    Mat4 want = FromScratch(t);
    Mat4 got = t.WorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got.m[i], want.m[i]) << "matrix entry " << i;
    ExpectNear(t.position(), want.MultiplyPoint3x4({}));
    Vec3 p{0.3f, -1.2f, 2.5f};
    ExpectNear(t.TransformPoint(p), want.MultiplyPoint3x4(p));
    ExpectNear(t.InverseTransformPoint(p), want.Inverse().MultiplyPoint3x4(p), 1e-3f);
}

// A grandparent scaled unevenly and turned, a turned and stretched parent, and a child: a sheared chain.
class TransformCacheTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::Reset();
        grand = GameObject::Create("Grand");
        grand->transform().SetLocalPosition({1, 2, 3});
        grand->transform().SetLocalRotation(Quat::Euler(10, 20, 30));
        grand->transform().SetLocalScale({2, 1, 3});
        parent = GameObject::Create("Parent", &grand->transform());
        parent->transform().SetLocalPosition({-2, 0.5f, 4});
        parent->transform().SetLocalRotation(Quat::Euler(0, 45, 0));
        parent->transform().SetLocalScale({1, 2, 1});
        child = GameObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition({0.5f, 1, -1});
        child->transform().SetLocalRotation(Quat::Euler(90, 0, 0));
    }
    GameObject* grand = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformCacheTest, AncestorChangesReachAChildReadBefore) {
    struct Case {
        const char* what;
        std::function<void(TransformCacheTest&)> change;
    };
    const Case cases[] = {
        {"parent position",
         [](auto& f) {
             f.parent->transform().SetLocalPosition(f.parent->transform().localPosition() + Vec3{0, 3, 0});
         }},
        {"parent rotation", [](auto& f) { f.parent->transform().SetLocalRotation(Quat::Euler(0, 0, 60)); }},
        {"parent scale",
         [](auto& f) {
             f.parent->transform().SetLocalScale({0.25f, 2, 1});
         }},
        {"grandparent position",
         [](auto& f) {
             f.grand->transform().SetLocalPosition({-7, 0, 0});
         }},
        {"grandparent rotation",
         [](auto& f) {
             f.grand->transform().SetLocalEulerAngles({0, 180, 0});
         }},
        {"grandparent scale",
         [](auto& f) {
             f.grand->transform().SetLocalScale({1, 1, 1});
         }},
        {"grandparent moved by a setter",
         [](auto& f) {
             f.grand->transform().Translate({0, 0, 5});
         }},
        {"parent turned by a setter", [](auto& f) { f.parent->transform().RotateAround({}, Vec3::Up(), 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Transform& t = child->transform();
        // Every kept value is made before the change.
        ExpectMatchesFromScratch(t);
        c.change(*this);
        ExpectMatchesFromScratch(t);
        Quat wantRot = (grand->transform().localRotation() * parent->transform().localRotation()).Normalized();
        ExpectSameRotation(t.rotation(), wantRot * t.localRotation());
        Vec3 wantScale =
            Scale(Scale(grand->transform().localScale(), parent->transform().localScale()), t.localScale());
        ExpectNear(t.lossyScale(), wantScale);
    }
}

TEST_F(TransformCacheTest, ReparentingUsesTheNewChain) {
    Transform& t = child->transform();
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({100, 0, 0});
    other->transform().SetLocalScale({3, 3, 3});

    Vec3 kept = t.position();
    t.SetParent(&other->transform(), false);
    ExpectNear(t.position(), Vec3{100, 0, 0} + t.localPosition() * 3.0f);
    ExpectMatchesFromScratch(t);

    t.SetParent(nullptr, false);
    ExpectNear(t.position(), t.localPosition());

    // Back under the first parent with the placement kept: same place as before it left.
    t.SetParent(&other->transform(), false);
    t.SetParent(&parent->transform(), false);
    ExpectNear(t.position(), kept);
    t.SetParent(&other->transform(), true);
    ExpectNear(t.position(), kept, 1e-3f);
    other->transform().SetLocalPosition(other->transform().localPosition() + Vec3{0, 0, 1});
    ExpectNear(t.position(), kept + Vec3{0, 0, 1}, 1e-3f);
}

TEST_F(TransformCacheTest, SetPositionUnderScaledTurnedParentsLandsOnTheWorldPoint) {
    // Non-uniform scale above a rotation shears the child's space; the inverse must still be exact enough.
    Transform& t = child->transform();
    const Vec3 targets[] = {{0, 0, 0}, {5, -3, 2}, {-40, 12, 7.5f}, {0.001f, 0.002f, -0.003f}};
    for (Vec3 w : targets) {
        t.SetPosition(w);
        ExpectNear(t.position(), w, 1e-3f);
        ExpectMatchesFromScratch(t);
        t.SetPositionAndRotation(w + Vec3{1, 1, 1}, Quat::Euler(0, 90, 0));
        ExpectNear(t.position(), w + Vec3{1, 1, 1}, 1e-3f);
        ExpectSameRotation(t.rotation(), Quat::Euler(0, 90, 0));
    }
    // The parent moves after the inverse was used: the next SetPosition must not use the old inverse.
    t.SetPosition({1, 1, 1});
    parent->transform().SetLocalScale({4, 0.5f, 2});
    parent->transform().SetLocalRotation(Quat::Euler(30, 0, 0));
    t.SetPosition({1, 1, 1});
    ExpectNear(t.position(), {1, 1, 1}, 1e-3f);
}

TEST_F(TransformCacheTest, UnderAParentScaledToNothingSetPositionTakesTheWorldPointAsLocal) {
    // What the general inverse always did for a singular matrix, and game code may rely on.
    parent->transform().SetLocalScale({0, 0, 0});
    child->transform().SetPosition({3, 4, 5});
    ExpectNear(child->transform().localPosition(), {3, 4, 5});
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 30, 0), {0, 1, 1});
    Mat4 a = m.AffineInverse(), b = m.Inverse();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]);
}

TEST(AffineInverse, AgreesWithTheGeneralInverse) {
    Mat4 sheared = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 1, 3}) *
                   Mat4::TRS({-2, 0.5f, 4}, Quat::Euler(0, 45, 0), {1, 2, 1});
    const Mat4 cases[] = {Mat4::Identity(), Mat4::TRS({5, 0, 0}, {}, {1, 1, 1}),
                          Mat4::TRS({1, -2, 3}, Quat::Euler(270, 0, 0), {0.5f, 0.5f, 0.5f}), sheared};
    for (const Mat4& m : cases) {
        Mat4 a = m.AffineInverse(), b = m.Inverse();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "entry " << i;
    }
}

TEST_F(TransformCacheTest, ObjectsMadeWhereDestroyedOnesWereStartClean) {
    // Freed objects are often replaced at the same address; a kept value must never carry over.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        GameObject* p = GameObject::Create("P");
        p->transform().SetLocalPosition({float(round), 0, 0});
        p->transform().SetLocalScale({1, float(round + 1), 1});
        GameObject* c = GameObject::Create("C", &p->transform());
        c->transform().SetLocalPosition({0, 1, 0});
        ExpectNear(c->transform().position(), {float(round), float(round + 1), 0});
        ExpectMatchesFromScratch(c->transform());
        EXPECT_TRUE(c->activeInHierarchy());
        Destroy(p);
        EXPECT_FALSE(c->activeInHierarchy()) << "pending destroy hides the tree at once";
        Engine::Get().Frame(1.0f / 60);
    }
}

TEST_F(TransformCacheTest, ActiveInHierarchyFollowsFlagsAndParents) {
    EXPECT_TRUE(child->activeInHierarchy());
    grand->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy()) << "moved out of the inactive tree";
    child->transform().SetParent(&parent->transform());
    EXPECT_FALSE(child->activeInHierarchy()) << "moved back in";
    grand->SetActive(true);
    parent->SetActive(false);
    EXPECT_TRUE(grand->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_NE(GameObject::Find("Grand/Parent/Child"), nullptr);
}

// Moves its object in Update by writing the local field directly.
class Mover : public Cloneable<Mover, Behaviour> {
public:
    Vec3 to{};
    void Update() override { transform().SetLocalPosition(to); }
};

// Casts a ray along +z at x = probeX in Update and in LateUpdate.
class Prober : public Cloneable<Prober, Behaviour> {
public:
    float probeX = 0;
    std::vector<std::string> hits;
    void Probe() {
        RaycastHit hit;
        hits.push_back(Physics::Raycast({{probeX, 0, -10}, {0, 0, 1}}, hit, 100) ? hit.gameObject()->name : "-");
    }
    void Update() override { Probe(); }
    void LateUpdate() override { Probe(); }
};

TEST_F(TransformCacheTest, RaycastInTheSameFrameSeesObjectsMovedDuringUpdate) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* box = GameObject::Create("Box", &rig->transform());
    box->AddComponent<BoxCollider>();
    Mover* mover = rig->AddComponent<Mover>();
    GameObject* probeObj = GameObject::Create("Probe");
    Prober* probe = probeObj->AddComponent<Prober>();
    probe->probeX = 20;

    Engine::Get().Frame(1.0f / 60);  // box at the origin: both probes miss, and the box's matrix is now kept
    ASSERT_EQ(probe->hits, (std::vector<std::string>{"-", "-"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit, 100));

    mover->to = {20, 0, 0};  // the mover runs before the prober in the same Update pass
    probe->hits.clear();
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(probe->hits, (std::vector<std::string>{"Box", "Box"}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit, 100)) << "nothing left at the old place";
    EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST(PathPose, MatchesTheSeparateQueriesWhereverTheQueriesJump) {
    Engine::Reset();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetLocalPosition({3, 0, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    GameObject* g = GameObject::Create("Path", &holder->transform());
    auto* path = g->AddComponent<PathCurve>();
    path->points = {{0, 24, 30}, {-6, 16, 18}, {3, 6, 6}, {0, 0, 0}};
    path->Bake();
    // A second curve with the same points, asked each distance only once, so it cannot profit from a last query.
    GameObject* g2 = GameObject::Create("Path2", &holder->transform());
    auto* fresh = g2->AddComponent<PathCurve>();
    fresh->points = path->points;

    const float len = path->Length();
    const float distances[] = {0, 0.5f, 0.75f, 1.0f, 5, 5.01f, 30, 2, -1, len * 0.999f, len, len + 10, 0.25f};
    for (float d : distances) {
        SCOPED_TRACE(d);
        Vec3 p;
        Quat r;
        path->PoseAtDistance(d, &p, &r);
        EXPECT_EQ(p, path->PointAtDistance(d));
        EXPECT_EQ(r, path->RotationAtDistance(d));
        fresh->Bake();
        EXPECT_EQ(p, fresh->PointAtDistance(d));
        fresh->Bake();
        EXPECT_EQ(r, fresh->RotationAtDistance(d));
    }
    // The curve moves with its holder, also after a pose was asked.
    Vec3 before = path->PointAtDistance(len);
    holder->transform().SetLocalPosition(holder->transform().localPosition() + Vec3{0, 10, 0});
    ExpectNear(path->PointAtDistance(len), before + Vec3{0, 10, 0});
}

}  // namespace

namespace {

// The placement stamp tells every kept value whether to look again: a write of the same bits is no change, any
// other write or a new parent is.
TEST_F(TransformCacheTest, PlacementStampMovesOnRealChangesOnly) {
    struct Case {
        const char* what;
        std::function<void(TransformCacheTest&)> change;
        bool moves;
    };
    const Case cases[] = {
        {"same position",
         [](auto& f) {
             f.child->transform().SetLocalPosition({0.5f, 1, -1});
         },
         false},
        {"same rotation", [](auto& f) { f.child->transform().SetLocalRotation(Quat::Euler(90, 0, 0)); }, false},
        {"same scale",
         [](auto& f) {
             f.child->transform().SetLocalScale({1, 1, 1});
         },
         false},
        {"position",
         [](auto& f) {
             f.child->transform().SetLocalPosition({0.5f, 1, -2});
         },
         true},
        {"rotation", [](auto& f) { f.grand->transform().SetLocalRotation(Quat::Euler(10, 20, 31)); }, true},
        {"scale",
         [](auto& f) {
             f.parent->transform().SetLocalScale({1, 2, 2});
         },
         true},
        {"new parent", [](auto& f) { f.child->transform().SetParent(&f.grand->transform(), false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ExpectMatchesFromScratch(child->transform());
        const unsigned long long before = Transform::PlacementStamp();
        c.change(*this);
        EXPECT_EQ(Transform::PlacementStamp() != before, c.moves);
        ExpectMatchesFromScratch(child->transform());
    }
}

}  // namespace
