// "RenderDemo": a scene that exercises the renderer before the game's own scenes exist, and the scene the smoke
// test and the render benchmark draw.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace tessera {

namespace {
constexpr int kFootW = 20, kFootD = 16;
constexpr int kFaces = 12;

// Takes the larger of the two distances from the centre, as fractions of the half size, which
// gives rectangular terraces. At the corner (0, 0) that is 0.95, so the height is 4 + int(0.4) =
// 4; at (9, 7) it is 0.0625, so 4 + int(7.5) = 11.
int TerraceHeight(int x, int z) {
    float dx = std::fabs(float(x) - (kFootW - 1) * 0.5f) / (kFootW * 0.5f);
    float dz = std::fabs(float(z) - (kFootD - 1) * 0.5f) / (kFootD * 0.5f);
    return 4 + int(8.0f * (1.0f - std::max(dx, dz)));
}

// Ivory pictures with a few coloured marks, written once into the temporary folder.
std::string DemoTexture(int k) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failed file operation here instead of throwing.
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / "tessera-demo";
    fs::create_directories(dir, ec);
    fs::path file = dir / ("face" + std::to_string(k) + ".png");
    // A picture left by an earlier run is used again, so a change to the drawing below shows only
    // once the old files are removed.
    if (fs::is_regular_file(file, ec)) return file.string();
    const int n = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return {};
    static const unsigned char palette[][3] = {{196, 48, 48},  {36, 120, 72},  {40, 80, 160},
                                               {210, 140, 30}, {120, 60, 150}, {20, 130, 140}};
    // The index sets all three features: k = 7 takes palette entry 1, four marks and rings.
    // Pictures that share a colour are 6 apart and differ by three marks, so the twelve are all
    // distinct.
    const unsigned char* c = palette[k % 6];
    int marks = 1 + k / 2;  // one to six marks
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rows are found through the pitch, which may be wider than the pixels in them.
            auto* p = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4;
            float r = 250, g = 246, b = 234;
            // Marks on a 3 x 2 grid; odd pictures use rings, even ones discs.
            for (int m = 0; m < marks; ++m) {
                // A single mark sits large in the middle. Two stand side by side at x = 36 and 92,
                // and more fill rows at y = 30, 64 and 98 with smaller radii.
                float cx = marks == 1 ? 64.0f : 36.0f + float(m % 2) * 56.0f;
                float cy = marks == 1 ? 64.0f : (marks <= 2 ? 64.0f : 30.0f + float(m / 2) * 34.0f);
                float rad = marks == 1 ? 34.0f : (marks <= 2 ? 22.0f : 14.0f);
                float d = std::hypot(float(x) - cx, float(y) - cy);
                // Coverage falls from 1 to 0 over the last pixel of the radius, which smooths the
                // edge: with radius 34, a pixel 33.5 from the centre gets 0.5.
                float a = std::clamp(rad - d, 0.0f, 1.0f);
                // Cuts the hole of a ring with the same soft edge. For radius 14 the hole ends at
                // 7.7, so a pixel at distance 8 gets 0.3.
                if (k % 2) a *= std::clamp(d - rad * 0.55f, 0.0f, 1.0f);
                r += (c[0] - r) * a;
                g += (c[1] - g) * a;
                b += (c[2] - b) * a;
            }
            p[0] = (unsigned char)r;
            p[1] = (unsigned char)g;
            p[2] = (unsigned char)b;
            p[3] = 255;
        }
    SDL_UnlockSurface(s);
    // Written beside and renamed, so that two runs at once never read half a file.
    fs::path tmp = dir / ("face" + std::to_string(k) + ".png." + std::to_string(getpid()));
    IMG_SavePNG(s, tmp.string().c_str());
    SDL_FreeSurface(s);
    fs::rename(tmp, file, ec);
    return file.string();
}

// A unit cube; each side is a picture square (slot 0) framed by the tile body (slot 1).
std::shared_ptr<Mesh> TileMesh() {
    // Built on the first call and then shared, so all tiles point to the same mesh.
    static std::shared_ptr<Mesh> mesh;
    if (mesh) return mesh;
    mesh = std::make_shared<Mesh>();
    mesh->name = "DemoTile";
    mesh->submeshes.resize(2);
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const float inset = 0.1f;
    // Appends four corners of its own for each quad, even where quads touch, because a vertex
    // carries one normal and the cube's edges must stay sharp. The corners have to follow the
    // outline of the quad.
    auto quad = [&](int slot, Vec3 n, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
        unsigned base = unsigned(mesh->vertices.size());
        for (Vec3 p : {a, b, c, d}) {
            mesh->vertices.push_back(p);
            mesh->normals.push_back(n);
        }
        for (Vec2 t : {ua, ub, uc, ud}) mesh->uvs.push_back(t);
        auto& ix = mesh->submeshes[size_t(slot)];
        // Clockwise seen from outside.
        bool cw = Dot(Cross(b - a, c - a), n) > 0;
        // The sign picks one of two index orders, so the corners may be passed in either direction
        // round the quad.
        if (cw)
            ix.insert(ix.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            ix.insert(ix.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    for (Vec3 n : normals) {
        // The in-plane up direction must not be parallel to the normal, or the cross product below
        // would be zero. The top and bottom sides therefore use Z instead of Y.
        Vec3 v = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y > 0 ? 1.0f : -1.0f} : Vec3{0, 1, 0};
        Vec3 u = Cross(n, v);
        Vec3 o = n * 0.5f;
        // Maps s and t from 0..1 to a point on this side: (0.5, 0.5) is its middle and (0, 0) one
        // of its corners.
        auto at = [&](float s, float t) { return o + u * (s - 0.5f) + v * (t - 0.5f); };
        float lo = inset, hi = 1 - inset;
        // The picture covers 0.1 to 0.9 of the side but carries the full 0..1 texture range, so
        // nothing of it is cut off.
        quad(0, n, at(lo, lo), at(lo, hi), at(hi, hi), at(hi, lo), {0, 0}, {0, 1}, {1, 1}, {1, 0});
        // The frame: four strips around the picture.
        quad(1, n, at(0, 0), at(0, lo), at(1, lo), at(1, 0), {0, 0}, {0, 0}, {0, 0}, {0, 0});
        quad(1, n, at(0, hi), at(0, 1), at(1, 1), at(1, hi), {0, 0}, {0, 0}, {0, 0}, {0, 0});
        // The two side strips run only from lo to hi, since the strips before them already cover
        // the corners; overlapping quads would lie in the same plane and flicker.
        quad(1, n, at(0, lo), at(0, hi), at(lo, hi), at(lo, lo), {0, 0}, {0, 0}, {0, 0}, {0, 0});
        quad(1, n, at(hi, lo), at(hi, hi), at(1, hi), at(1, lo), {0, 0}, {0, 0}, {0, 0}, {0, 0});
    }
    return mesh;
}

// Turns and zooms the camera, draws the counters and starts bursts. BuildRenderDemo fills in
// camera, center and tiles after adding it.
class RenderDemoScript : public Cloneable<RenderDemoScript, Behaviour> {
public:
    // Looked up through get() at each use and tested, so the script carries on without a camera.
    Ref<GameObject> camera;
    Vec3 center;
    int tiles = 0;
    int bursts = 0;

    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) Engine::Get().Quit();
        GameObject* cam = camera.get();
        if (!cam) return;
        // A press that has selected a UI object does not turn the view.
        if (Input::GetMouseButton(0) && !EventSystem::currentSelectedGameObject()) {
            float x = Input::GetAxis("Mouse X");
            // Movement up to 0.05 is ignored, so a resting pointer does not turn the view; an axis
            // value of 0.5 turns it by 2.
            if (std::fabs(x) > 0.05f) cam->transform().RotateAround(center, Vec3::Up(), x * 4);
        }
        float wheel = Input::GetAxis("Mouse ScrollWheel");
        if (wheel != 0) {
            Vec3 p = cam->transform().position();
            // Scales the offset from the centre, so the viewing direction stays and the camera
            // cannot pass through the centre. Only the wheel's sign counts: from distance 40, one
            // step in gives 38 and the next 36.1.
            cam->transform().SetPosition(center + (p - center) * (wheel > 0 ? 0.95f : 1.05f));
        }
    }
    void OnGui() override {
        // Changes a copy, so the skin's own label style keeps its colour and size.
        GuiStyle st = Gui::skin()->label;
        st.textColor = {0.25f, 0.22f, 0.2f, 1};
        st.fontSize = 26;
        Gui::Label(Rect(24, 120, 500, 40), std::to_string(tiles) + " tiles, " + std::to_string(bursts) + " bursts", st);
        if (Gui::Button(Rect(24, 170, 220, 64), "Reset view")) {
            if (GameObject* cam = camera.get()) {
                // The same start position as in BuildRenderDemo; change both together. LookAt
                // follows because the direction depends on the position.
                cam->transform().SetLocalPosition({0, 25, -36});
                cam->transform().LookAt(center);
            }
        }
    }
    // Each call makes a separate object with its own emitter, so bursts can overlap, and
    // DestroyLater removes each one.
    void Burst() {
        ++bursts;
        GameObject* fx = GameObject::Create("Burst");
        fx->transform().SetLocalPosition(center + Vec3{0, 8, 0});
        auto* pe = fx->AddComponent<ParticleEmitter>();
        pe->burst = 80;
        pe->startSpeed = 6;
        pe->startLifetime = 1.2f;
        pe->startSize = 0.5f;
        pe->gravity = 0.5f;
        pe->startColor = {1, 0.75f, 0.3f, 1};
        pe->endColor = {1, 0.3f, 0.5f, 0};
        fx->AddComponent<DestroyLater>();
    }

    class DestroyLater : public Cloneable<DestroyLater, Behaviour> {
    public:
        // Longer than the particles' lifetime of 1.2 seconds, so they have faded out before their
        // object goes. Keep it above startLifetime.
        float left = 1.5f;
        void Update() override {
            left -= Time::deltaTime();
            if (left <= 0) Destroy(gameObject());
        }
    };
};

// Attaches the RectTransform and its layout values at once, so the callers add images, texts or
// buttons to a node that already has its place.
GameObject* UiNode(const std::string& name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = amin;
    rt->anchorMax = amax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

// Builds the whole scene in code. The script comes last because it needs the camera and the final
// tile count, and the button is connected only after the script exists.
void BuildRenderDemo() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 42;
    cam->backgroundColor = {0.80f, 0.85f, 0.88f, 1};
    Vec3 center{0, 1.5f, 0};
    camObj->transform().SetLocalPosition({0, 25, -36});
    camObj->transform().LookAt(center);

    GameObject* lightObj = GameObject::Create("Directional Light");
    auto* light = lightObj->AddComponent<Light>();
    light->color = {1, 0.97f, 0.92f, 1};
    lightObj->transform().SetLocalEulerAngles({50, -65, 0});

    // One material per picture, shared by the tiles that show it.
    std::vector<std::shared_ptr<Material>> faces;
    for (int k = 0; k < kFaces; ++k) {
        auto m = std::make_shared<Material>();
        m->name = "Demo/face" + std::to_string(k);
        m->texture = std::make_shared<Texture>();
        m->texture->path = m->name;
        m->texture->file = DemoTexture(k);
        // Must match the side length n that DemoTexture draws with.
        m->texture->width = m->texture->height = 128;
        m->params["gloss"] = 0.35f;
        faces.push_back(m);
    }
    auto body = std::make_shared<Material>();
    body->name = "Demo/body";
    body->color = {0.93f, 0.87f, 0.74f, 1};
    body->params["gloss"] = 0.3f;

    GameObject* shape = GameObject::Create("Shape");
    shape->transform().SetLocalEulerAngles({0, 20, 0});
    auto mesh = TileMesh();
    int tiles = 0;
    // A fixed seed gives each tile the same picture in every run, so images and timings of the
    // scene can be compared.
    unsigned seed = 12345;
    for (int x = 0; x < kFootW; ++x)
        for (int z = 0; z < kFootD; ++z)
            for (int y = 0; y < TerraceHeight(x, z); ++y) {
                GameObject* t = GameObject::Create("Tile", &shape->transform());
                // Centres the footprint on the origin: x runs from -9.5 to 9.5 and z from -7.5 to
                // 7.5, with the lowest layer at y = -2.
                t->transform().SetLocalPosition(
                    {float(x) - (kFootW - 1) * 0.5f, float(y) - 2.0f, float(z) - (kFootD - 1) * 0.5f});
                auto* mr = t->AddComponent<MeshRenderer>();
                mr->mesh = mesh;
                // Unsigned overflow wraps by definition, and the generator relies on it.
                seed = seed * 1664525u + 1013904223u;
                // The low bits of such a generator repeat after short cycles, so the upper ones
                // choose the picture. The order matches the mesh slots: picture first, body
                // second.
                mr->materials = {faces[(seed >> 16) % kFaces], body};
                ++tiles;
            }

    GameObject* title = GameObject::Create("Title3D");
    title->transform().SetLocalPosition({0, 13, 2});
    title->transform().SetLocalEulerAngles({35, 0, 0});
    auto* tm = title->AddComponent<TextMesh>();
    tm->text = "TESSERA";
    tm->fontSize = 40;
    tm->characterSize = 0.7f;
    tm->color = {0.55f, 0.25f, 0.2f, 1};

    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    Transform* ct = &canvasObj->transform();
    GameObject* bar = UiNode("TopBar", ct, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    bar->AddComponent<UiImage>()->color = {1, 1, 1, 0.72f};
    GameObject* text = UiNode("TextTitle", &bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* ut = text->AddComponent<UiText>();
    ut->text = "Tessera 渲染演示";
    ut->fontSize = 44;
    ut->color = {0.3f, 0.22f, 0.18f, 1};

    GameObject* btn = UiNode("ButtonBurst", ct, {1, 0}, {1, 0}, {1, 0}, {-24, 150}, {220, 88});
    btn->AddComponent<UiImage>()->color = {0.85f, 0.42f, 0.3f, 1};
    auto* button = btn->AddComponent<UiButton>();
    GameObject* btext = UiNode("Text", &btn->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* bt = btext->AddComponent<UiText>();
    bt->text = "Burst 烟花";
    bt->fontSize = 32;
    bt->color = {1, 1, 1, 1};

    // A scroll strip whose content is wider than its window: the rest is clipped.
    GameObject* strip = UiNode("Scroll", ct, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-48, 110});
    strip->transform().SetLocalPosition({});
    strip->AddComponent<UiImage>()->color = {1, 1, 1, 0.45f};
    auto* sr = strip->AddComponent<ScrollRect>();
    GameObject* content = UiNode("Content", &strip->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1800, 0});
    sr->content = content;
    for (int i = 0; i < 16; ++i) {
        // Items are 96 wide and start every 112, leaving gaps of 16. The last starts at 1692 and
        // ends at 1788, which leaves the same margin of 12 inside the 1800 wide content as at the
        // start.
        GameObject* item = UiNode("Item" + std::to_string(i), &content->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                  {12 + float(i) * 112, 0}, {96, 86});
        auto* img = item->AddComponent<UiImage>();
        // There are more items than pictures, so items 12 to 15 show pictures 0 to 3 again.
        img->sprite = faces[size_t(i % kFaces)]->texture;
    }

    GameObject* scripts = GameObject::Create("Scripts");
    auto* s = scripts->AddComponent<RenderDemoScript>();
    s->camera = camObj;
    s->center = center;
    s->tiles = tiles;
    // The listener keeps a plain pointer, so the script has to live as long as the button can be
    // pressed.
    button->AddListener([s] { s->Burst(); });
}
}  // namespace

// Adds up the same heights that BuildRenderDemo stacks, so the count is known without building the
// scene. A change to the tile loops there has to be made here too.
int RenderDemoTileCount() {
    int n = 0;
    for (int x = 0; x < kFootW; ++x)
        for (int z = 0; z < kFootD; ++z) n += TerraceHeight(x, z);
    return n;
}

// Hands over the builder function only; no object is created by this call itself.
void RegisterRenderDemo() {
    SceneRegistry::Register("RenderDemo", BuildRenderDemo);
}

}  // namespace tessera
