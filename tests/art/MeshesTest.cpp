/*
 * Checks the geometry of the game's meshes as plain data, without drawing them. AllMeshes gathers
 * tiles, effects and scenery in one list for the rules that each of them must keep, such as
 * matching array sizes, valid indices and correct winding. Later tests measure particular meshes
 * with Bounds and Triangles, or work out from positions and texture coordinates how a picture lies
 * on a tile. The makers hand out shared meshes, so the tests read them and never change them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/art/Meshes.h"

using namespace tessera;
using namespace tessera::art;

namespace {

// submeshes is the expected count, stated apart from the mesh so that a lost or extra submesh
// shows up. The label names the mesh in failure messages.
struct MeshCase {
    std::string label;
    std::shared_ptr<Mesh> mesh;
    size_t submeshes;
};

std::vector<MeshCase> AllMeshes() {
    std::vector<MeshCase> all = {
        {"tile", TileMesh(), 2},
        {"fruit tile", FruitTileMesh(), 2},
        {"ring", RingMesh(), 1},
        {"rocket", RocketMesh(), 2},
        {"firecracker", FirecrackerMesh(), 2},
        {"ground", GroundMesh(), 1},
        {"sky", SkyDomeMesh(), 1},
        {"water", WaterMesh(), 1},
        {"island", IslandMesh(), 2},
        {"bridge", BridgeMesh(), 2},
        {"rock chunk1", RockMesh(RockKind::Chunk1), 2},
        {"rock chunk3", RockMesh(RockKind::Chunk3), 2},
        {"rock flat dirt", RockMesh(RockKind::LargeFlatDirt), 2},
        {"rock medium", RockMesh(RockKind::Medium), 2},
        {"hills rolling", HillsMesh(HillStyle::Rolling), 2},
        {"hills mountains", HillsMesh(HillStyle::Mountains), 2},
        {"hills shore", HillsMesh(HillStyle::FarShore), 2},
        {"hills blossom", HillsMesh(HillStyle::Blossom), 2},
    };
    // Each tree kind has kTreeVariants shapes, and its submesh count depends on the kind, so trees
    // are added by loop and the count comes from TreeSubmeshCount.
    const TreeKind kinds[] = {TreeKind::AsianShaped, TreeKind::GreenTree, TreeKind::Peach, TreeKind::Spring};
    for (TreeKind k : kinds)
        for (int v = 0; v < kTreeVariants; ++v)
            all.push_back({"tree " + std::to_string(int(k)) + "/" + std::to_string(v), TreeMesh(k, v),
                           size_t(TreeSubmeshCount(k))});
    return all;
}

struct Box3 {
    // The box starts inside out, so the first vertex sets both ends. A mesh without vertices would
    // keep lo above hi.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Box3 Bounds(const Mesh& m, Quat turn = {}) {
    Box3 b;
    for (Vec3 p : m.vertices) {
        // Each point is turned before it is measured, because turning a finished box would give a
        // looser fit.
        p = turn * p;
        for (int i = 0; i < 3; ++i) {
            b.lo[i] = std::min(b.lo[i], p[i]);
            b.hi[i] = std::max(b.hi[i], p[i]);
        }
    }
    return b;
}

size_t Triangles(const Mesh& m) {
    size_t n = 0;
    for (auto& s : m.submeshes) n += s.size() / 3;
    return n;
}

}  // namespace

TEST(ArtMeshes, EveryMeshIsWellFormedAndWindsTowardsItsNormals) {
    for (const auto& c : AllMeshes()) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.mesh);
        const Mesh& m = *c.mesh;
        // The sizes are asserted, not just expected, because the loops below use one vertex index
        // for positions and normals alike.
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uvs.size(), m.vertices.size());
        ASSERT_EQ(m.submeshes.size(), c.submeshes);
        for (const Vec3& n : m.normals) ASSERT_NEAR(Length(n), 1.0f, 1e-4f);
        for (size_t s = 0; s < m.submeshes.size(); ++s) {
            const auto& idx = m.submeshes[s];
            EXPECT_FALSE(idx.empty()) << "submesh " << s;
            ASSERT_EQ(idx.size() % 3, 0u);
            for (size_t t = 0; t < idx.size(); t += 3) {
                // The indices are checked before they are used to read the three corners.
                for (int k = 0; k < 3; ++k) ASSERT_LT(idx[t + size_t(k)], m.vertices.size());
                Vec3 a = m.vertices[idx[t]], b = m.vertices[idx[t + 1]], cc = m.vertices[idx[t + 2]];
                // The length of this cross product is twice the triangle's area, so a value near 0
                // means that corners coincide or lie on one line.
                Vec3 face = Cross(b - a, cc - a);
                ASSERT_GT(Length(face), 1e-9f) << "degenerate triangle " << t / 3 << " in submesh " << s;
                // The sum of the corner normals stands for the side the surface should face. A
                // positive dot product allows anything under 90 degrees between the two, so smooth
                // shading passes, while swapping two corners flips the sign and fails.
                Vec3 n = m.normals[idx[t]] + m.normals[idx[t + 1]] + m.normals[idx[t + 2]];
                ASSERT_GT(Dot(face, n), 0) << "triangle " << t / 3 << " in submesh " << s << " winds backwards";
            }
        }
    }
}

TEST(ArtMeshes, MeshesAreMadeOnceAndShared) {
    EXPECT_EQ(TileMesh(), TileMesh());
    EXPECT_EQ(TreeMesh(TreeKind::Peach, 2), TreeMesh(TreeKind::Peach, 2));
    // Variant numbers wrap round, so 2 + kTreeVariants must give the same mesh as 2.
    EXPECT_EQ(TreeMesh(TreeKind::Peach, 2 + kTreeVariants), TreeMesh(TreeKind::Peach, 2));
    // Without this check, one mesh handed out for every variant would pass the lines above.
    EXPECT_NE(TreeMesh(TreeKind::Peach, 1), TreeMesh(TreeKind::Peach, 2));
    EXPECT_EQ(HillsMesh(HillStyle::Mountains), HillsMesh(HillStyle::Mountains));
}

// Runs each test for both tile shapes: parameter 0 picks TileMesh and any other value
// FruitTileMesh.
class TileMeshTest : public ::testing::TestWithParam<int> {
protected:
    std::shared_ptr<Mesh> mesh() const { return GetParam() == 0 ? TileMesh() : FruitTileMesh(); }
};

TEST_P(TileMeshTest, FillsTheCellAndStaysCheapToDraw) {
    const Mesh& m = *mesh();
    // Every tile is drawn every frame of a turn: triangles are what a software renderer pays for most.
    EXPECT_LE(Triangles(m), 110u);
    Box3 b = Bounds(m);
    for (int i = 0; i < 3; ++i) {
        // Testing both ends requires the tile to be centred as well as of the right size; a cube
        // of the right width that is shifted fails.
        EXPECT_NEAR(b.lo[i], -kTileSize / 2, 1e-4f);
        EXPECT_NEAR(b.hi[i], kTileSize / 2, 1e-4f);
    }
}

// Seen from outside, each side's picture runs left to right along u and bottom to top along v, unmirrored; once the
// tile is turned as the board turns it, the four sides stand upright and the top reads from in front.
TEST_P(TileMeshTest, PictureIsOnSixUprightUnmirroredSides) {
    const Mesh& m = *mesh();
    // After this turn y points up, which the checks on n.y and dv.y below depend on.
    const Quat turn = Quat::Euler(270, 0, 0);
    const auto& faces = m.submeshes[0];
    ASSERT_EQ(faces.size(), 6u * 6u);  // one quad per side
    int sidesSeen = 0, topSeen = 0, bottomSeen = 0;
    for (size_t t = 0; t < faces.size(); t += 3) {
        Vec3 p[3];
        Vec2 uv[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = turn * m.vertices[faces[t + size_t(k)]];
            uv[k] = m.uvs[faces[t + size_t(k)]];
            EXPECT_GE(uv[k].x, 0.0f);
            EXPECT_LE(uv[k].x, 1.0f);
            EXPECT_GE(uv[k].y, 0.0f);
            EXPECT_LE(uv[k].y, 1.0f);
        }
        // e1 and e2 are two edges in space, d1 and d2 the same edges in the picture. Solving for
        // the unit steps of u and v gives their directions in space. With d1 = (1, 0) and d2 = (1,
        // 1), det is 1, so du follows e1 and dv follows e2 - e1.
        Vec3 e1 = p[1] - p[0], e2 = p[2] - p[0];
        Vec2 d1 = uv[1] - uv[0], d2 = uv[2] - uv[0];
        float det = d1.x * d2.y - d2.x * d1.y;
        // A det of 0 means that the triangle covers no area of the picture, and the divisions
        // below would have no result.
        ASSERT_NE(det, 0.0f);
        Vec3 du = Normalize((e1 * d2.y - e2 * d1.y) / det);  // where u grows
        Vec3 dv = Normalize((e2 * d1.x - e1 * d2.x) / det);  // where v grows
        Vec3 n = Normalize(Cross(e1, e2));
        // n comes from the winding and points outwards. An unmirrored picture gives +1 here, while
        // a mirrored one has u reversed and gives -1.
        EXPECT_NEAR(Dot(Cross(dv, du), n), 1.0f, 1e-3f) << "mirrored picture";
        // A normal without a y part belongs to one of the four standing sides; otherwise its sign
        // tells top from bottom.
        if (std::fabs(n.y) < 1e-3f) {
            ++sidesSeen;
            EXPECT_NEAR(dv.y, 1.0f, 1e-3f) << "side picture not upright";
        } else if (n.y > 0) {
            ++topSeen;
            EXPECT_NEAR(dv.z, 1.0f, 1e-3f) << "top picture does not read from in front";
        } else {
            ++bottomSeen;
        }
    }
    // Two triangles to a side make 8 for the four standing sides and 2 each for top and bottom, 12
    // in all, which matches the 36 indices above.
    EXPECT_EQ(sidesSeen, 8);
    EXPECT_EQ(topSeen, 2);
    EXPECT_EQ(bottomSeen, 2);
}

// The lambda names the two instances in the test output, where they would otherwise show as 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(Tiles, TileMeshTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Mahjong" : "Fruit"; });

TEST(ArtMeshes, FruitTileIsRounderThanTheMahjongTile) {
    // The flat picture area of a side is smaller when the bevels are rounder.
    auto flatWidth = [](const Mesh& m) {
        float area = 0;
        const auto& idx = m.submeshes[0];
        for (size_t t = 0; t < idx.size(); t += 3) {
            Vec3 a = m.vertices[idx[t]], b = m.vertices[idx[t + 1]], c = m.vertices[idx[t + 2]];
            area += Length(Cross(b - a, c - a)) / 2;
        }
        return std::sqrt(area / 6);
    };
    EXPECT_GT(flatWidth(*TileMesh()), 0.6f);
    EXPECT_LT(flatWidth(*FruitTileMesh()), flatWidth(*TileMesh()) - 0.1f);
}

TEST(ArtMeshes, SceneryRestsOnTheGroundAtAPlausibleSize) {
    struct Case {
        const char* label;
        std::shared_ptr<Mesh> mesh;
        float minHeight, maxHeight;
    };
    std::vector<Case> cases = {{"chunk1", RockMesh(RockKind::Chunk1), 0.3f, 2.0f},
                               {"chunk3", RockMesh(RockKind::Chunk3), 0.3f, 2.5f},
                               {"flat dirt", RockMesh(RockKind::LargeFlatDirt), 0.2f, 1.2f},
                               {"medium", RockMesh(RockKind::Medium), 0.3f, 2.0f}};
    for (TreeKind k : {TreeKind::AsianShaped, TreeKind::GreenTree, TreeKind::Peach, TreeKind::Spring})
        for (int v = 0; v < kTreeVariants; ++v) cases.push_back({"tree", TreeMesh(k, v), 1.4f, 5.0f});
    for (const auto& c : cases) {
        // The mesh's own name is used because all the tree cases share the label "tree".
        SCOPED_TRACE(c.mesh->name);
        Box3 b = Bounds(*c.mesh);
        // Neither floating nor buried: a trunk may root a little below the ground.
        EXPECT_LE(b.lo.y, 0.01f);
        EXPECT_GE(b.lo.y, -0.15f);
        // Height is taken from y = 0 up to the top, so a root below the ground adds nothing to it.
        EXPECT_GE(b.hi.y, c.minHeight);
        EXPECT_LE(b.hi.y, c.maxHeight);
    }
}

TEST(ArtMeshes, SkyEnclosesTheHillsAndTheGround) {
    Box3 hills = Bounds(*HillsMesh(HillStyle::Mountains));
    Box3 ground = Bounds(*GroundMesh());
    // Negating the low ends turns them into distances, so the maximum covers the reach in all four
    // horizontal directions.
    float hillReach = std::max({-hills.lo.x, hills.hi.x, -hills.lo.z, hills.hi.z});
    EXPECT_LT(hillReach, kSkyRadius * 0.8f);
    EXPECT_LT(hills.hi.y, kSkyRadius * 0.5f);
    EXPECT_LT(ground.hi.x, kSkyRadius);
    // The limits above are fractions of kSkyRadius, so they say something about the dome only if
    // its vertices really lie at that distance, here within one percent.
    for (Vec3 p : SkyDomeMesh()->vertices) ASSERT_NEAR(Length(p), kSkyRadius, 0.01f * kSkyRadius);
}
