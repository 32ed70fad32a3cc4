/*
 * Fills the Resources registry with builder functions keyed by path, and with a resolver that
 * makes a tile material from its path. A builder receives an object and adds the mesh, materials,
 * collider or effect to it. Tiles and scenery take their meshes from two shared cubes, and the
 * order of the materials set beside them must match the face slots of those cubes.
 * RegisterBoardTemplates has to run before these paths are loaded.
 */
#include "scenes/BoardTemplates.h"

#include "board/MakeCube.h"
#include "platform/Path.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Time.h"

namespace tessera {

namespace {

// Removes its object after a fixed time: the ring effect decides its own lifetime.
class TimedRemove : public Cloneable<TimedRemove, Behaviour> {
public:
    float life = 0.6f;
    void Update() override {
        life -= Time::deltaTime();
        if (life <= 0) Destroy(gameObject());
    }
};

// A cube of the given edge: slot 0 two opposite faces (the picture), slot 1 the four sides.
std::shared_ptr<Mesh> MakeCubeMesh(float edge) {
    {
        // Each face gets four corners of its own, 24 in all, so its normal stays flat and its
        // picture coordinates run the full 0 to 1.
        auto m = std::make_shared<Mesh>();
        m->name = "cube";
        m->submeshes.resize(2);
        const Vec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int f = 0; f < 6; ++f) {
            Vec3 n = normals[f];
            Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            // Taking v as n x u makes u x v equal n, so all faces wind the same way seen from
            // outside. For n = (0, 1, 0), u is (1, 0, 0) and v is (0, 0, -1); with edge 1 the
            // corner (-1, -1) lands at (-0.5, 0.5, 0.5).
            Vec3 v = Cross(n, u);
            unsigned base = unsigned(m->vertices.size());
            const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (auto& c : s) {
                m->vertices.push_back((n * 0.5f + u * (0.5f * c[0]) + v * (0.5f * c[1])) * edge);
                m->normals.push_back(n);
                m->uvs.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
            }
            // The up and down normals stand first in the list and so go to slot 0; reordering the
            // list would move the picture to other faces.
            auto& idx = m->submeshes[f < 2 ? 0 : 1];
            for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
        }
        return m;
    }
}

std::shared_ptr<Mesh> CubeMesh() {
    // Built on first use and shared from then on, so a change to this mesh would show on all its
    // users.
    static std::shared_ptr<Mesh> mesh = MakeCubeMesh(1.0f);
    return mesh;
}

// A tile fills most of its 0.8 cell; its own scale stays 1 so the removal shrink starts from 1.
std::shared_ptr<Mesh> TileMesh() {
    static std::shared_ptr<Mesh> mesh = MakeCubeMesh(0.78f);
    return mesh;
}

std::shared_ptr<Material> Plain(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
}

void TileTemplate(GameObject& root, Color body) {
    auto* r = root.AddComponent<MeshRenderer>();
    r->mesh = TileMesh();
    // White leaves the picture in slot 0 untinted; the body colour goes to the sides in slot 1.
    r->materials = {Plain({1, 1, 1, 1}), Plain(body)};
    root.AddComponent<BoxCollider>()->SetSize({0.78f, 0.78f, 0.78f});
}

void Scenery(GameObject& root, Color c, Vec3 size) {
    auto* r = root.AddComponent<MeshRenderer>();
    r->mesh = CubeMesh();
    r->materials = {Plain(c), Plain(c)};
    root.transform().SetLocalScale(size);
}

}  // namespace

std::shared_ptr<Material> ResolveCellMaterial(std::string_view path) {
    constexpr std::string_view kPrefix = "Cells/Materials/";
    // A path shorter than the prefix gives a shorter view here, which compares unequal instead of
    // throwing.
    if (path.substr(0, kPrefix.size()) != kPrefix) return nullptr;
    std::string_view rest = path.substr(kPrefix.size());
    // Only the first slash splits, so "Mask/Faces/a" gives the look "Mask" and the picture
    // "Faces/a".
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return nullptr;
    std::string_view look = rest.substr(0, slash);
    std::string_view picture = rest.substr(slash + 1);
    if (picture.empty()) return nullptr;
    auto m = std::make_shared<Material>();
    m->name = std::string(path);
    if (look == "Normal") {
        m->params["look"] = 0;
    } else if (look == "Mask") {
        m->params["look"] = 1;
        m->color = {1.0f, 0.85f, 0.55f, 1};
        m->params["glow"] = 0.6f;
    } else if (look == "Hint") {
        m->params["look"] = 2;
        m->color = {0.6f, 0.85f, 1.0f, 1};
        m->params["glow"] = 0.4f;
    } else {
        return nullptr;
    }
    m->texture = Resources::LoadTexture(picture);
    // A face without a picture shows the unknown face, as with the finished looks; the material keeps the path
    // that was asked for.
    if (!m->texture) m->texture = Resources::LoadTexture("Faces/unknown_face");
    // If even the unknown face fails to load, an empty texture carries the picture's path, so a
    // returned material has a texture in every case.
    if (!m->texture) {
        m->texture = std::make_shared<Texture>();
        m->texture->path = std::string(picture);
    }
    return m;
}

void RegisterBoardTemplates() {
    Resources::RegisterMaterialResolver("Cells/Materials/", ResolveCellMaterial);
    Resources::RegisterPrefab("MjCube/MjCubeBox_xx", [](GameObject& g) { TileTemplate(g, {0.93f, 0.9f, 0.8f, 1}); });
    Resources::RegisterPrefab("FruitCube/FruitCube_xx", [](GameObject& g) {
        TileTemplate(g, {0.98f, 0.92f, 0.85f, 1});
    });
    Resources::RegisterPrefab("Playing/MjMastObj", [](GameObject&) {});
    Resources::RegisterPrefab("Playing/PathMastObj", [](GameObject&) {});
    Resources::RegisterPrefab("Playing/MyRing2", [](GameObject& g) {
        auto* p = g.AddComponent<ParticleEmitter>();
        p->duration = 0.6f;
        // A particle lives 0.5 s and TimedRemove waits 0.6 s, so those of the opening burst are
        // gone before the object is.
        p->startLifetime = 0.5f;
        p->burst = 24;
        p->startColor = {1.0f, 0.9f, 0.5f, 1};
        g.AddComponent<TimedRemove>();
    });
    Resources::RegisterPrefab("Paths/PathStart", [](GameObject& g) {
        // From high and far behind the board down to the tile's own place (the end point is the object's origin).
        auto* path = g.AddComponent<PathCurve>();
        path->points = {{0, 24, 30}, {-6, 16, 18}, {3, 6, 6}, {0, 0, 0}};
        path->Bake();
    });
    const Color leaf{0.35f, 0.6f, 0.3f, 1}, blossom{0.95f, 0.7f, 0.8f, 1}, rock{0.55f, 0.52f, 0.5f, 1};
    auto registerTable = [&](const char* const* table, int n) {
        for (int i = 0; i < n; ++i) {
            // Entries may be empty but not null, as a string cannot be built from a null pointer.
            // A name that occurs twice keeps its first registration.
            std::string name = table[i];
            if (name.empty() || Resources::HasPrefab(name)) continue;
            // "Rock" is tested first and wins over "peach" in a name that holds both; the match is
            // case-sensitive.
            Color c = name.find("Rock") != std::string::npos    ? rock
                      : name.find("peach") != std::string::npos ? blossom
                                                                : leaf;
            Vec3 size = name.find("Rock") != std::string::npos ? Vec3{120, 60, 100} : Vec3{80, 200, 80};
            // Colour and size are captured by value because the builder outlives this loop pass.
            Resources::RegisterPrefab(name, [c, size](GameObject& g) { Scenery(g, c, size); });
        }
    };
    registerTable(MakeCube::DecoraDefbufT0, 41);
    registerTable(MakeCube::DecoraDefbufT3, 8);
    registerTable(MakeCube::DecoraDefbufR, 10);
}

}  // namespace tessera
