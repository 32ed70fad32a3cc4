/*
 * Makes the materials for tiles and scenery, each a base colour with named parameters and, for
 * some, a texture. LoadCellMaterial splits a path into look and picture, loads the texture and
 * hands it to the face or body maker, and both of those take their tint, emission and glow from
 * FaceSettings. Tile materials are new on each call. Paint and sky materials are built once and
 * shared, so changing one changes everything that uses it. LookBrightness turns a finished
 * material back into one number for comparing looks.
 */
#include "scenes/art/Looks.h"

#include <array>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera::art {

namespace {

// Emission and glow are strengths, and 0 means the parameter is not written at all. glowColor
// counts only when glow is above 0.
struct LookSettings {
    Color tint;
    float emission;
    float glow;
    Color glowColor;
};

// Selected: strong amber, the brightest look, with a wide rim. Hint: cool blue, brighter than the plain tiles but
// darker than a selection, so the three looks differ in brightness as well as colour. Normal: the plain picture.
LookSettings FaceSettings(TileLook look) {
    switch (look) {
        case TileLook::Mask:
            return {{1.0f, 0.84f, 0.5f, 1}, 0.6f, 1.8f, {1.0f, 0.72f, 0.25f, 1}};
        case TileLook::Hint:
            return {{0.62f, 0.85f, 1.0f, 1}, 0.3f, 1.4f, {0.3f, 0.75f, 1.0f, 1}};
        default:
            // Blank would land here too, but both makers turn it into Normal before they ask.
            return {{1, 1, 1, 1}, 0, 0, {0, 0, 0, 1}};
    }
}

// Meant for a fresh material, because values of 0 are skipped and not cleared: applying Normal
// over a Mask material would reset the colour but leave the old emission and glow in place.
void Apply(Material& m, const LookSettings& s) {
    m.color = s.tint;
    if (s.emission > 0) m.params[kParamEmission] = s.emission;
    if (s.glow > 0) {
        m.params[kParamGlow] = s.glow;
        m.params[kParamGlowR] = s.glowColor.r;
        m.params[kParamGlowG] = s.glowColor.g;
        m.params[kParamGlowB] = s.glowColor.b;
    }
}

const char* FolderName(TileLook look) {
    switch (look) {
        case TileLook::Mask:
            return "Mask";
        case TileLook::Hint:
            return "Hint";
        default:
            return "Normal";
    }
}

std::shared_ptr<Material> Solid(const char* name, Color c, float gloss = 0.05f) {
    auto m = std::make_shared<Material>();
    m->name = std::string("Scenery/") + name;
    m->color = c;
    if (gloss > 0) m->params[kParamGloss] = gloss;
    return m;
}

}  // namespace

// Only 0, 1 and -2 have a look of their own. Any other number, such as 2 or -1, gives Hint.
TileLook LookFromNumber(int type) {
    switch (type) {
        case 0:
            return TileLook::Normal;
        case 1:
            return TileLook::Mask;
        case -2:
            return TileLook::Blank;
        default:
            return TileLook::Hint;
    }
}

std::shared_ptr<Material> MakeLookMaterial(TileLook look, std::shared_ptr<Texture> face, bool glossy) {
    // A blank tile shows the plain body, so face and glossy are ignored.
    if (look == TileLook::Blank) return MakeBodyMaterial(TileLook::Normal);
    auto m = std::make_shared<Material>();
    // This reads face->path, so it must come before face is moved into the texture. A null face
    // leaves the picture part of the name empty.
    m->name = std::string(kCellMaterialPrefix) + FolderName(look) + "/" + (face ? face->path : std::string());
    m->texture = std::move(face);
    Apply(*m, FaceSettings(look));
    m->params[kParamGloss] = glossy ? 0.7f : 0.35f;
    m->params[kParamShininess] = glossy ? 48.0f : 24.0f;
    return m;
}

std::shared_ptr<Material> MakeBodyMaterial(TileLook look) {
    if (look == TileLook::Blank) look = TileLook::Normal;
    auto m = std::make_shared<Material>();
    m->name = std::string(kCellMaterialPrefix) + FolderName(look) + "/Mahjong/mjpng_xx";
    m->texture = Resources::LoadTexture("Mahjong/mjpng_xx");
    LookSettings s = FaceSettings(look);
    // The body is the face's tint, warmed to ivory and dimmer than a face, still warm or cool with its look.
    const float dim = 0.93f;
    // Green and blue lose more than red, which gives the warmth. Normal's white becomes about
    // {0.93, 0.88, 0.74}, and Hint's {0.62, 0.85, 1.0} becomes about {0.58, 0.75, 0.74}. Emission
    // and glow stay as they are for a face.
    s.tint = {s.tint.r * dim, s.tint.g * dim * 0.95f, s.tint.b * dim * 0.8f, 1};
    Apply(*m, s);
    m->params[kParamGloss] = 0.25f;
    m->params[kParamShininess] = 16.0f;
    return m;
}

// After the prefix the path must read look/folder/leaf: "Mask/Fruit/a" gives the Mask look and the
// picture "Fruit/a". A path without the prefix returns null with no log line, while a malformed
// one behind the prefix is logged first.
std::shared_ptr<Material> LoadCellMaterial(std::string_view path) {
    std::string_view prefix = kCellMaterialPrefix;
    if (path.substr(0, prefix.size()) != prefix) return nullptr;
    std::string_view rest = path.substr(prefix.size());
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        Log::Line("Bad cell material path: " + std::string(path));
        return nullptr;
    }
    std::string_view lookName = rest.substr(0, slash), picture = rest.substr(slash + 1);
    TileLook look;
    if (lookName == "Normal")
        look = TileLook::Normal;
    else if (lookName == "Mask")
        look = TileLook::Mask;
    else if (lookName == "Hint")
        look = TileLook::Hint;
    else {
        Log::Line("Bad cell material look: " + std::string(path));
        return nullptr;
    }
    size_t folderEnd = picture.find('/');
    std::string_view folder = folderEnd == std::string_view::npos ? std::string_view{} : picture.substr(0, folderEnd);
    std::string_view leaf = folderEnd == std::string_view::npos ? std::string_view{} : picture.substr(folderEnd + 1);
    // Demands one known folder and one non-empty leaf. A picture with no slash leaves both views
    // empty and fails the folder test; a second slash fails the last test.
    if ((folder != "Mahjong" && folder != "Fruit" && folder != "PlantB") || leaf.empty() ||
        leaf.find('/') != std::string_view::npos) {
        Log::Line("Bad cell material picture: " + std::string(path));
        return nullptr;
    }
    // This picture belongs to the body, so it takes the ivory tint and lower gloss of
    // MakeBodyMaterial. The name given there already equals the requested path.
    if (folder == "Mahjong" && leaf == "mjpng_xx") return MakeBodyMaterial(look);
    auto tex = Resources::LoadTexture(picture);
    if (!tex) {
        // A tile with a face we have no picture for still shows that something is there.
        Log::Line("Missing face picture, showing the unknown face: " + std::string(picture));
        tex = Resources::LoadTexture("Faces/unknown_face");
        if (!tex) return nullptr;
    }
    auto m = MakeLookMaterial(look, tex, folder == "Fruit");
    // MakeLookMaterial names the material after the texture it got, which may be the unknown face.
    // Putting the requested path back keeps the name in step with what the caller asked for.
    m->name = std::string(path);
    return m;
}

// Weighs the tint by luminance, raises it by the emission and adds half the glow; the texture
// plays no part. Normal gives 1, Hint about 1.06 + 0.47 = 1.53 and Mask about 1.36 + 0.67 = 2.03,
// which is the order FaceSettings relies on to tell the looks apart.
float LookBrightness(const Material& m) {
    auto lum = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
    auto param = [&](const char* k) {
        auto it = m.params.find(k);
        return it == m.params.end() ? 0.0f : it->second;
    };
    return lum(m.color.r, m.color.g, m.color.b) * (1 + param(kParamEmission)) +
           0.5f * param(kParamGlow) * lum(param(kParamGlowR), param(kParamGlowG), param(kParamGlowB));
}

// The table is filled on the first call and kept, so every caller gets the same object for a given
// paint.
std::shared_ptr<Material> PaintMaterial(Paint p) {
    static const auto table = [] {
        std::array<std::shared_ptr<Material>, size_t(Paint::Count)> t;
        auto set = [&](Paint k, std::shared_ptr<Material> m) { t[size_t(k)] = std::move(m); };
        set(Paint::Bark, Solid("Bark", {0.42f, 0.30f, 0.22f, 1}));
        set(Paint::Leaves, Solid("Leaves", {0.36f, 0.62f, 0.30f, 1}));
        set(Paint::LeavesDeep, Solid("LeavesDeep", {0.20f, 0.45f, 0.28f, 1}));
        set(Paint::LeavesFresh, Solid("LeavesFresh", {0.62f, 0.82f, 0.40f, 1}));
        set(Paint::Blossom, Solid("Blossom", {1.0f, 0.74f, 0.82f, 1}));
        set(Paint::BlossomDeep, Solid("BlossomDeep", {0.96f, 0.55f, 0.70f, 1}));
        set(Paint::Flowers, Solid("Flowers", {1.0f, 0.96f, 0.92f, 1}));
        set(Paint::Stone, Solid("Stone", {0.60f, 0.60f, 0.58f, 1}, 0.1f));
        set(Paint::StoneWarm, Solid("StoneWarm", {0.66f, 0.60f, 0.52f, 1}, 0.1f));
        set(Paint::Moss, Solid("Moss", {0.42f, 0.55f, 0.32f, 1}));
        set(Paint::Dirt, Solid("Dirt", {0.55f, 0.43f, 0.32f, 1}));
        set(Paint::GrassGarden, Solid("GrassGarden", {0.52f, 0.72f, 0.42f, 1}, 0));
        set(Paint::GrassMountain, Solid("GrassMountain", {0.56f, 0.55f, 0.46f, 1}, 0));
        set(Paint::GrassLake, Solid("GrassLake", {0.50f, 0.74f, 0.48f, 1}, 0));
        set(Paint::GrassBlossom, Solid("GrassBlossom", {0.66f, 0.80f, 0.52f, 1}, 0));
        set(Paint::Sand, Solid("Sand", {0.86f, 0.80f, 0.64f, 1}, 0));
        // Solid sets only colour and gloss, so water and the ring get their transparency and
        // further parameters before they go into the table.
        auto water = Solid("Water", {0.36f, 0.62f, 0.78f, 0.85f}, 0.8f);
        water->transparent = true;
        water->params[kParamShininess] = 64;
        water->params[kParamRipple] = 0.4f;
        set(Paint::Water, water);
        set(Paint::Planks, Solid("Planks", {0.62f, 0.46f, 0.32f, 1}));
        set(Paint::Lacquer, Solid("Lacquer", {0.80f, 0.22f, 0.16f, 1}, 0.4f));
        set(Paint::HillGreen, Solid("HillGreen", {0.48f, 0.64f, 0.50f, 1}, 0));
        set(Paint::HillRock, Solid("HillRock", {0.52f, 0.52f, 0.58f, 1}, 0));
        set(Paint::Snow, Solid("Snow", {0.95f, 0.96f, 1.0f, 1}, 0.2f));
        set(Paint::HillShore, Solid("HillShore", {0.50f, 0.66f, 0.62f, 1}, 0));
        set(Paint::HillBlossom, Solid("HillBlossom", {0.64f, 0.74f, 0.56f, 1}, 0));
        set(Paint::Grove, Solid("Grove", {0.98f, 0.76f, 0.84f, 1}, 0));
        set(Paint::RocketPaper, Solid("RocketPaper", {0.90f, 0.18f, 0.20f, 1}, 0.3f));
        set(Paint::RocketCap, Solid("RocketCap", {1.0f, 0.82f, 0.30f, 1}, 0.6f));
        set(Paint::CrackerPaper, Solid("CrackerPaper", {0.86f, 0.10f, 0.12f, 1}, 0.3f));
        set(Paint::CrackerCap, Solid("CrackerCap", {0.98f, 0.78f, 0.22f, 1}, 0.6f));
        auto ring = Solid("Ring", {1.0f, 0.86f, 0.45f, 1}, 0);
        ring->transparent = true;
        ring->params[kParamUnlit] = 1;
        ring->params[kParamAdditive] = 1;
        set(Paint::Ring, ring);
        return t;
    }();
    // A number past the table gives null. So does a Paint that has no set() line above, since the
    // slots start empty.
    size_t i = size_t(p);
    return i < table.size() ? table[i] : nullptr;
}

std::shared_ptr<Material> SkyMaterial(int theme) {
    static std::shared_ptr<Material> made[4];
    // Horizon colours, used when the gradient picture is missing.
    static const Color flat[4] = {
        {0.70f, 0.85f, 0.96f, 1}, {0.72f, 0.78f, 0.86f, 1}, {0.74f, 0.88f, 0.94f, 1}, {0.96f, 0.84f, 0.88f, 1}};
    // A theme outside 0 to 3 shares theme 0's material.
    if (theme < 0 || theme > 3) theme = 0;
    auto& slot = made[theme];
    if (slot) return slot;
    slot = std::make_shared<Material>();
    slot->name = "Scenery/sky_theme" + std::to_string(theme);
    // The material's name doubles as the picture's path, so changing it changes which picture is
    // loaded. With a picture the colour is white and adds no tint. Without one the flat colour
    // stays for good, because the filled slot is returned from then on and the load is not tried
    // again.
    slot->texture = Resources::LoadTexture(slot->name);
    slot->color = slot->texture ? Color{1, 1, 1, 1} : flat[theme];
    slot->params[kParamUnlit] = 1;
    return slot;
}

}  // namespace tessera::art
