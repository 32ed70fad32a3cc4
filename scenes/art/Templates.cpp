/*
 * Builds game objects in code: tiles, the match ring, the celebration fireworks, the start path,
 * trees, rocks and the four theme backgrounds. RegisterArtTemplates hands the template builders to
 * Resources under their paths, while BuildBackground fills a group it is given directly. The
 * builders lean on the small helpers Child, Show, Emitter and Piece, and take their meshes and
 * paints from Meshes.h and Looks.h. RingBurst and FireworkBurst act later, frame by frame, and
 * find their parts by child name, so the names "Ring", "Trail" and "Burst" must stay the same in
 * builder and script.
 */
#include "scenes/art/Templates.h"

#include <cmath>
#include <string_view>

#include "platform/Path.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "scenes/art/Looks.h"
#include "scenes/art/Meshes.h"

namespace tessera::art {

namespace {

// The name is more than a label: RingBurst and FireworkBurst look children up by it. The position
// is local to the parent.
GameObject* Child(GameObject& parent, const std::string& name, Vec3 pos = {}) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    g->transform().SetLocalPosition(pos);
    return g;
}

// The order of the materials matters, as entry i paints submesh i. Pass one entry for each submesh
// of the mesh.
MeshRenderer* Show(GameObject& g, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
    auto* r = g.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

void BuildTile(GameObject& root, std::shared_ptr<Mesh> mesh) {
    // Until the board gives it a look, a tile shows the plain tile on both slots.
    static const auto plain = MakeBodyMaterial(TileLook::Normal);
    // Both slots, and all tiles of both kinds, point at the one static material. Give a tile its
    // look by replacing the slots; changing the material itself would recolour the other tiles
    // still showing it.
    Show(root, std::move(mesh), {plain, plain});
    auto* box = root.AddComponent<BoxCollider>();
    // The box takes the full grid pitch of 0.8 and not kTileSize (0.78), so boxes in neighbouring
    // cells meet without the 0.02 gap.
    box->SetSize({kCellSize, kCellSize, kCellSize});
}

// Callers use either burst (a number of particles at once) or rate (a steady flow) and pass 0 for
// the other. A looping emitter gets a duration of 1; a one-shot gets the lifetime of its
// particles.
ParticleEmitter* Emitter(GameObject& g, int burst, float rate, float lifetime, float speed, float size, Color start,
                         Color end, bool loop) {
    auto* e = g.AddComponent<ParticleEmitter>();
    e->burst = burst;
    e->rate = rate;
    e->startLifetime = lifetime;
    e->startSpeed = speed;
    e->startSize = size;
    e->startColor = start;
    e->endColor = end;
    e->loop = loop;
    e->duration = loop ? 1.0f : lifetime;
    return e;
}

}  // namespace

void BuildMjCubeTemplate(GameObject& root) {
    BuildTile(root, TileMesh());
}

void BuildFruitCubeTemplate(GameObject& root) {
    BuildTile(root, FruitTileMesh());
}

void BuildRingEffectTemplate(GameObject& root) {
    root.AddComponent<RingBurst>();
    GameObject* ring = Child(root, "Ring");
    // Same value as RingBurst::startScale, so the ring already has its starting size before the
    // first Update. Change the two together.
    ring->transform().SetLocalScale(Vec3::One() * 0.35f);
    Show(*ring, RingMesh(), {PaintMaterial(Paint::Ring)});
    GameObject* sparks = Child(root, "Sparks");
    // The sparks last 0.45 against the ring's 0.6, which lets them fade before RingBurst destroys
    // the root and them with it.
    Emitter(*sparks, 24, 0, 0.45f, 2.2f, 0.12f, {1.0f, 0.9f, 0.55f, 1}, {1.0f, 0.6f, 0.2f, 0}, false);
}

void RingBurst::Start() {
    if (Transform* ring = transform().Find("Ring"))
        if (auto* r = ring->gameObject()->GetComponent<MeshRenderer>())
            for (auto& m : r->materials)
                if (m) {
                    // Writing the copy back through the reference m puts it in the renderer's
                    // slot, so Update can fade own_ without touching other rings. own_ holds a
                    // single material, which fits the one slot the template gives the ring.
                    own_ = std::make_shared<Material>(*m);
                    m = own_;
                }
}

void RingBurst::Update() {
    age_ += Time::deltaTime();
    // A lifetime of zero or less would divide badly, so it counts as finished: the ring jumps to
    // its end scale and is destroyed in this same Update.
    float t = lifetime > 0 ? Clamp01(age_ / lifetime) : 1;
    // Fast at first, then slowing. Halfway through, t = 0.5 gives ease = 0.75, so with the default
    // scales the ring is already at 0.35 + 0.75 * 1.0 = 1.1 while its alpha is still 0.5.
    float ease = 1 - (1 - t) * (1 - t);
    if (Transform* ring = transform().Find("Ring")) ring->SetLocalScale(Vec3::One() * Lerp(startScale, endScale, ease));
    if (own_) own_->color.a = 1 - t;
    // Seen face on from wherever the camera is.
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
    if (age_ >= lifetime) Destroy(gameObject());
}

// Polls each frame for the moment other code makes the body kinematic; without a Rigidbody it just
// keeps waiting. fired_ makes the switch happen once, so later changes to the trail or burst are
// not overridden. Find has to reach inactive children, because "Burst" is built switched off.
void FireworkBurst::Update() {
    if (fired_) return;
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb || !rb->isKinematic) return;
    fired_ = true;
    if (Transform* trail = transform().Find("Trail")) trail->gameObject()->SetActive(false);
    if (Transform* burst = transform().Find("Burst")) burst->gameObject()->SetActive(true);
}

void BuildCelebrationTemplate(GameObject& root) {
    struct Launch {
        Vec3 start, velocity, force;
        float drag;
        Color color;
    };
    // Laid out around the root, which the play scene puts on the horizon straight ahead of a level camera, about
    // 200 units away: everything starts just above the ground and stays within 90 units of the middle and 105
    // above it. Rockets climb about 65 units, into the sky over the final panel, and burst wide; firecrackers drift
    // up slowly from the sides.
    const Launch launches[8] = {{{-80, 5, 10}, {0, 6, 0}, {4, 6, 0}, 0.8f, {1.0f, 0.45f, 0.2f, 1}},
                                {{80, 5, 0}, {0, 6, 0}, {-4, 6, 0}, 0.8f, {1.0f, 0.85f, 0.3f, 1}},
                                {{-20, 8, -10}, {0, 5, 0}, {1, 5, 0}, 0.8f, {1.0f, 0.35f, 0.35f, 1}},
                                {{-60, 5, 0}, {2, 12, 0}, {0, 16, 0}, 0, {1.0f, 0.8f, 0.3f, 1}},
                                {{-25, 5, 10}, {0, 12, 0}, {0, 16.5f, 0}, 0, {1.0f, 0.5f, 0.75f, 1}},
                                {{5, 5, -5}, {0, 20, 0}, {0, 22, 0}, 0, {0.45f, 0.85f, 1.0f, 1}},
                                {{35, 5, 5}, {-1, 11, 0}, {0, 16, 0}, 0, {0.6f, 1.0f, 0.45f, 1}},
                                {{65, 5, 0}, {-2, 12, 0}, {0, 15, 0}, 0, {0.8f, 0.55f, 1.0f, 1}}};
    const auto& pieces = CelebrationPieces();
    // Piece i takes launch row i, so the order of the piece table matters: the first three rows,
    // with drag and a gentle push, suit firecrackers, and the last five, with no drag and a strong
    // upward force, suit rockets. Pieces past the eighth are not built.
    for (size_t i = 0; i < pieces.size() && i < 8; ++i) {
        const CelebrationPiece& p = pieces[i];
        const Launch& l = launches[i];
        // The name decides mesh, gravity, trail and burst. The test is case-sensitive and looks at
        // the start only; whatever does not begin with "Rocket" is built as a firecracker. A name
        // shorter than six characters is fine, since substr stops at the end.
        const bool rocket = std::string_view(p.piece).substr(0, 6) == "Rocket";
        GameObject* piece = Child(root, p.piece, l.start);
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->velocity = l.velocity;
        rb->drag = l.drag;
        rb->useGravity = rocket;
        // Rockets push harder than gravity pulls; firecrackers float on their own push, slowed by drag.
        piece->AddComponent<ConstantForce>()->force = l.force;
        piece->AddComponent<FireworkBurst>();
        // An empty body name falls back to the piece name plus "Body". The pointer itself must not
        // be null, as it is dereferenced here.
        GameObject* body = Child(*piece, *p.body ? p.body : std::string(p.piece) + "Body");
        // Only the body is scaled, not the piece, so the emitters beside it keep their sizes and
        // offsets in plain units.
        body->transform().SetLocalScale(Vec3::One() * 6.0f);
        if (rocket)
            Show(*body, RocketMesh(), {PaintMaterial(Paint::RocketPaper), PaintMaterial(Paint::RocketCap)});
        else
            Show(*body, FirecrackerMesh(), {PaintMaterial(Paint::CrackerPaper), PaintMaterial(Paint::CrackerCap)});
        // Rockets trail from below and firecrackers spark from above. The offset of 6 equals one
        // mesh unit at the body's scale of 6, so adjust it along with that scale.
        GameObject* trail = Child(*piece, "Trail", {0, rocket ? -6.0f : 6.0f, 0});
        // The launch colour with zero alpha: particles thin out to nothing in their own hue. Trail
        // and burst both end on it.
        Color fade = l.color;
        fade.a = 0;
        Emitter(*trail, 0, rocket ? 70.0f : 45.0f, rocket ? 0.7f : 0.35f, rocket ? 4.0f : 9.0f, rocket ? 1.6f : 0.9f,
                {1.0f, 0.9f, 0.6f, 1}, fade, true);
        GameObject* burst = Child(*piece, "Burst");
        // Speed times lifetime gives the reach before gravity: 38 * 1.8 is about 68 units for a
        // rocket, 16 * 0.5 = 8 for a firecracker.
        auto* e = Emitter(*burst, rocket ? 160 : 40, 0, rocket ? 1.8f : 0.5f, rocket ? 38.0f : 16.0f,
                          rocket ? 3.6f : 2.0f, l.color, fade, false);
        e->gravity = rocket ? 0.4f : 0.0f;
        // Kept off until FireworkBurst activates it; left on, it would go off at launch.
        burst->SetActive(false);
    }
}

void BuildPathStartTemplate(GameObject& root) {
    auto* path = root.AddComponent<PathCurve>();
    // From high up behind and to the left, swinging down and round onto the tile's place.
    path->points = {{-9, 21, 28}, {-10.5f, 15, 18.5f}, {-6.5f, 8, 9}, {-2, 2.8f, 3}, {0, 0, 0}};
    // Bake comes after the points are set, since it works from them. The last point must stay at
    // the origin, where the tile stands.
    path->Bake();
}

namespace {

struct TreeLook {
    TreeKind kind;
    int variant;
    Paint leaves;
    // Read only for kinds with a third submesh. The other table rows pass Paint::Count as a filler
    // that never reaches PaintMaterial.
    Paint blossom;
    bool petals;  // drifting petals below the crown
};

void BuildTree(GameObject& root, const TreeLook& t) {
    std::vector<std::shared_ptr<Material>> mats = {PaintMaterial(Paint::Bark), PaintMaterial(t.leaves)};
    // Keeps the number of materials equal to the number of submeshes: two for plain trees, three
    // for flowering ones.
    if (TreeSubmeshCount(t.kind) > 2) mats.push_back(PaintMaterial(t.blossom));
    Show(root, TreeMesh(t.kind, t.variant), std::move(mats));
    if (t.petals) {
        GameObject* petals = Child(root, "Petals", {0, 2.6f, 0});
        // Three petals a second living 4 seconds keep about 12 in the air for each tree.
        auto* e = Emitter(*petals, 0, 3, 4.0f, 0.4f, 0.08f, {1.0f, 0.78f, 0.86f, 1}, {1.0f, 0.85f, 0.9f, 0}, true);
        e->gravity = 0.03f;
    }
}

void BuildRock(GameObject& root, RockKind kind, Paint stone, Paint second) {
    Show(root, RockMesh(kind), {PaintMaterial(stone), PaintMaterial(second)});
}

}  // namespace

const std::map<std::string, Resources::PrefabBuilder>& SceneryBuilders() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const auto table = [] {
        std::map<std::string, Resources::PrefabBuilder> m;
        auto tree = [&](const std::string& path, TreeLook look) {
            // The look is captured by value because the builder runs long after this call's
            // parameter is gone.
            m[path] = [look](GameObject& root) { BuildTree(root, look); };
        };
        const std::string t0 = "Themes0/MyDecorations/", t1 = "Themes1/MyDecorations/", t3 = "Themes3/MyDecorations/";
        // The position in this list, not the number in the name, picks the variant and the leaves:
        // "T_asian_shaped41" is variant 4, and even positions get the deep green.
        const char* asian[] = {"T_asian_shaped2", "T_asian_shaped3", "T_asian_shaped4", "T_asian_shaped5",
                               "T_asian_shaped41"};
        for (int i = 0; i < 5; ++i)
            tree(t0 + asian[i],
                 {TreeKind::AsianShaped, i, i % 2 ? Paint::Leaves : Paint::LeavesDeep, Paint::Count, false});
        for (int i = 0; i < 4; ++i)
            tree(t0 + "T_green_tree" + std::to_string(i + 1),
                 {TreeKind::GreenTree, i, i == 2 ? Paint::LeavesDeep : Paint::Leaves, Paint::Count, false});
        for (int i = 0; i < 4; ++i) {
            // The blossom theme's peaches are in full, deeper flower and shed petals.
            tree(t0 + "T_peach" + std::to_string(i + 1), {TreeKind::Peach, i, Paint::Leaves, Paint::Blossom, false});
            // The variant is shifted by one, so a peach of the same name has a different shape in
            // each theme. The highest, 3 + 1 = 4, is still within kTreeVariants.
            tree(t3 + "T_peach" + std::to_string(i + 1),
                 {TreeKind::Peach, i + 1, Paint::LeavesFresh, Paint::BlossomDeep, true});
        }
        for (int i = 0; i < 3; ++i) {
            // Names start at 2 while variants start at 0: "T_spring2" is variant 0 here and
            // variant 2 in the blossom theme.
            tree(t1 + "T_spring" + std::to_string(i + 2),
                 {TreeKind::Spring, i, Paint::LeavesFresh, Paint::Flowers, false});
            tree(t3 + "T_spring" + std::to_string(i + 2),
                 {TreeKind::Spring, i + 2, Paint::LeavesFresh, Paint::Blossom, false});
        }
        m[t1 + "Rock_Chunk1"] = [](GameObject& r) { BuildRock(r, RockKind::Chunk1, Paint::Stone, Paint::Moss); };
        m[t1 + "Rock_Chunk3"] = [](GameObject& r) { BuildRock(r, RockKind::Chunk3, Paint::StoneWarm, Paint::Moss); };
        m[t1 + "Rock_Large_Flat_Dirt"] = [](GameObject& r) {
            BuildRock(r, RockKind::LargeFlatDirt, Paint::StoneWarm, Paint::Dirt);
        };
        m[t1 + "Rock_Medium"] = [](GameObject& r) { BuildRock(r, RockKind::Medium, Paint::Stone, Paint::Moss); };
        return m;
    }();
    return table;
}

namespace {

// Yaw is in degrees about the vertical axis. Size is set on the transform because the mesh is
// shared with other objects.
GameObject* Piece(GameObject& group, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::vector<std::shared_ptr<Material>> mats, Vec3 pos = {}, float yaw = 0, float scale = 1) {
    GameObject* g = Child(group, name, pos);
    g->transform().SetLocalEulerAngles({0, yaw, 0});
    g->transform().SetLocalScale(Vec3::One() * scale);
    Show(*g, std::move(mesh), std::move(mats));
    return g;
}

void MoodLight(GameObject& group, Color color, float intensity, Vec3 euler) {
    GameObject* g = Child(group, "MoodLight");
    g->transform().SetLocalEulerAngles(euler);
    auto* l = g->AddComponent<Light>();
    l->kind = Light::Kind::Directional;
    l->color = color;
    l->intensity = intensity;
}

// A loose ring of far scenery so the horizon does not look empty.
template <class MakeOne>
void Scatter(int count, float r0, float r1, uint32_t seed, MakeOne&& make) {
    // A small generator with a fixed seed, so a theme's scenery is laid out the same on each run.
    // Unsigned overflow simply wraps, which the sequence relies on.
    uint32_t s = seed;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and always below 1.
        return float(s >> 8) / float(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Each item gets its own slice of the circle and moves by at most 0.6 of it, so items
        // never bunch up. With 14 items a slice is about 25.7 degrees and neighbours stay at least
        // 10.3 degrees apart.
        float a = 2 * kPi * (float(i) + 0.6f * next()) / float(count);
        float r = Lerp(r0, r1, next());
        // make receives the index, a spot at y = 0, a yaw below 360 degrees and a spare number
        // from 0 up to 1, which the callers turn into a scale.
        make(i, Vec3{std::cos(a) * r, 0, std::sin(a) * r}, next() * 360, next());
    }
}

}  // namespace

void BuildBackground(int theme, GameObject& group) {
    // Done before the sky is made, so SkyMaterial gets a theme from 0 to 3 and the switch below
    // always finds its case.
    if (theme < 0 || theme > 3) theme = 0;
    Piece(group, "Sky", SkyDomeMesh(), {SkyMaterial(theme)});
    switch (theme) {
        case 0:  // garden: soft lawn, rolling wooded hills, groves on the way to them
            MoodLight(group, {1.0f, 0.97f, 0.9f, 1}, 1.0f, {50, -30, 0});
            Piece(group, "Ground", GroundMesh(), {PaintMaterial(Paint::GrassGarden)});
            Piece(group, "Hills", HillsMesh(HillStyle::Rolling),
                  {PaintMaterial(Paint::HillGreen), PaintMaterial(Paint::LeavesDeep)});
            // The index runs past the five tree variants and TreeMesh wraps it, so tree 13 has the
            // shape of variant 3.
            Scatter(14, 80, 150, 11, [&](int i, Vec3 p, float yaw, float k) {
                Piece(group, "FarTree" + std::to_string(i), TreeMesh(TreeKind::GreenTree, i),
                      {PaintMaterial(Paint::Bark), PaintMaterial(i % 3 ? Paint::Leaves : Paint::LeavesDeep)}, p, yaw,
                      3.0f + 2.0f * k);
            });
            break;
        case 1:  // mountain rock: dry upland, high snow-capped peaks, boulders
            MoodLight(group, {0.9f, 0.93f, 1.0f, 1}, 0.95f, {35, 60, 0});
            Piece(group, "Ground", GroundMesh(), {PaintMaterial(Paint::GrassMountain)});
            Piece(group, "Hills", HillsMesh(HillStyle::Mountains),
                  {PaintMaterial(Paint::HillRock), PaintMaterial(Paint::Snow)});
            Scatter(16, 70, 200, 22, [&](int i, Vec3 p, float yaw, float k) {
                // Relies on RockKind having exactly four values counted from 0; 16 boulders make
                // four of each. A new kind needs the divisor changed.
                RockKind kind = RockKind(i % 4);
                Piece(group, "Boulder" + std::to_string(i), RockMesh(kind),
                      {PaintMaterial(Paint::Stone),
                       PaintMaterial(kind == RockKind::LargeFlatDirt ? Paint::Dirt : Paint::Moss)},
                      p, yaw, 4.0f + 8.0f * k);
            });
            break;
        case 2: {  // lake and bridges: an island in still water, footbridges to two islets, a far shore
            MoodLight(group, {1.0f, 1.0f, 0.96f, 1}, 1.05f, {45, 150, 0});
            Piece(group, "Ground", IslandMesh(), {PaintMaterial(Paint::GrassLake), PaintMaterial(Paint::Sand)});
            // Set slightly below the island's grass at y = 0, so the sloping shore dips under the
            // surface.
            Piece(group, "Water", WaterMesh(), {PaintMaterial(Paint::Water)}, {0, -0.15f, 0});
            Piece(group, "Hills", HillsMesh(HillStyle::FarShore),
                  {PaintMaterial(Paint::HillShore), PaintMaterial(Paint::LeavesDeep)});
            const float bridgeYaw[2] = {35, 205};
            for (int b = 0; b < 2; ++b) {
                float a = bridgeYaw[b] * kDeg2Rad;
                // The minus sign matches the direction in which a positive yaw turns the x axis in
                // the left-handed frame. Without it the bridge would not lie along the line from
                // the middle to its islet. The bridge's centre is at 36 + 3 = 39, so its 12 units
                // span 33 to 45 and it starts on the island.
                Vec3 out{std::cos(a), 0, -std::sin(a)};
                // The bridge runs along its own x, turned to point away from the middle.
                Piece(group, "Bridge" + std::to_string(b + 1), BridgeMesh(),
                      {PaintMaterial(Paint::Planks), PaintMaterial(Paint::Lacquer)}, out * (kIslandRadius + 3),
                      bridgeYaw[b]);
                // The same island mesh shrunk: 36 * 0.15 = 5.4, so centred at 51 the islet begins
                // roughly where the bridge ends.
                Piece(group, "Islet" + std::to_string(b + 1), IslandMesh(),
                      {PaintMaterial(Paint::GrassLake), PaintMaterial(Paint::Sand)}, out * (kIslandRadius + 15), 0,
                      0.15f);
                Piece(group, "IsletTree" + std::to_string(b + 1), TreeMesh(TreeKind::AsianShaped, b + 1),
                      {PaintMaterial(Paint::Bark), PaintMaterial(Paint::LeavesDeep)}, out * (kIslandRadius + 15),
                      bridgeYaw[b], 1.6f);
            }
            break;
        }
        case 3:  // blossom: fresh meadow, pink groves on the hills, peach trees and drifting petals
            MoodLight(group, {1.0f, 0.93f, 0.9f, 1}, 1.0f, {55, -60, 0});
            Piece(group, "Ground", GroundMesh(), {PaintMaterial(Paint::GrassBlossom)});
            Piece(group, "Hills", HillsMesh(HillStyle::Blossom),
                  {PaintMaterial(Paint::HillBlossom), PaintMaterial(Paint::Grove)});
            // Peach is a flowering kind, so these trees need the third material that the garden's
            // far trees do without.
            Scatter(14, 75, 140, 33, [&](int i, Vec3 p, float yaw, float k) {
                Piece(group, "FarTree" + std::to_string(i), TreeMesh(TreeKind::Peach, i),
                      {PaintMaterial(Paint::Bark), PaintMaterial(Paint::LeavesFresh),
                       PaintMaterial(i % 2 ? Paint::Blossom : Paint::BlossomDeep)},
                      p, yaw, 3.0f + 2.0f * k);
            });
            {
                GameObject* petals = Child(group, "Petals", {0, 22, 0});
                // One high emitter serves the whole scene: 25 petals a second for 9 seconds is
                // about 225 at a time.
                auto* e =
                    Emitter(*petals, 0, 25, 9.0f, 3.0f, 0.18f, {1.0f, 0.8f, 0.88f, 1}, {1.0f, 0.86f, 0.92f, 0}, true);
                e->gravity = 0.04f;
            }
            break;
    }
}

void RegisterArtTemplates() {
    Resources::RegisterPrefab(kMjCubePath, BuildMjCubeTemplate);
    Resources::RegisterPrefab(kFruitCubePath, BuildFruitCubeTemplate);
    Resources::RegisterPrefab(kRingEffectPath, BuildRingEffectTemplate);
    Resources::RegisterPrefab(kCelebrationPath, BuildCelebrationTemplate);
    Resources::RegisterPrefab(kPathStartPath, BuildPathStartTemplate);
    // Scenery added to the SceneryBuilders table is registered here without further changes.
    for (const auto& [path, builder] : SceneryBuilders()) Resources::RegisterPrefab(path, builder);
    // Cell materials are resolved by prefix, so they need no registration one by one.
    Resources::RegisterMaterialResolver(kCellMaterialPrefix, LoadCellMaterial);
}

}  // namespace tessera::art
