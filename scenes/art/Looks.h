#pragma once
// Tile looks and the scenery palette as material settings.
//
// Material::color multiplies the texture (white when there is none). Material::params, all optional, absent = 0:
//   "emission"   0..1   part of the surface colour added on top of the lighting, so a lifted tile stays bright in
//                       shadow
//   "glow"       0..1   strength of a rim glow, strongest where the surface turns away from the viewer
//   "glowR", "glowG", "glowB"   colour of that glow, linear 0..1
//   "gloss"      0..1   strength of the specular highlight
//   "shininess"  >= 1   specular exponent (absent: 16)
//   "unlit"      1      no lighting at all: texture x color (sky, effects)
//   "additive"   1      blend by adding to the frame (with transparent = true)
//   "ripple"     0..1   water: strength of a slow moving ripple in the normal
// Looks are told apart by brightness as well as by hue: blank < normal < hint < selected, see LookBrightness.

#include <memory>
#include <string_view>

#include "platform/Render.h"

namespace tessera::art {

inline constexpr const char* kParamEmission = "emission";
inline constexpr const char* kParamGlow = "glow";
inline constexpr const char* kParamGlowR = "glowR";
inline constexpr const char* kParamGlowG = "glowG";
inline constexpr const char* kParamGlowB = "glowB";
inline constexpr const char* kParamGloss = "gloss";
inline constexpr const char* kParamShininess = "shininess";
inline constexpr const char* kParamUnlit = "unlit";
inline constexpr const char* kParamAdditive = "additive";
inline constexpr const char* kParamRipple = "ripple";

// Look numbers as the board passes them; any other number is the hint look.
enum class TileLook { Blank = -2, Normal = 0, Mask = 1, Hint = 2 };
TileLook LookFromNumber(int type);

// The face material of a look (slot 0). Fruit faces are glossier. Blank gives the plain body material.
std::shared_ptr<Material> MakeLookMaterial(TileLook look, std::shared_ptr<Texture> face, bool glossy = false);
// The body material of a look (slot 1, and both slots of a blank tile): the plain tile picture, a shade quieter
// than a face so that blank tiles read as stone.
std::shared_ptr<Material> MakeBodyMaterial(TileLook look);

// Material for "Cells/Materials/<Normal|Mask|Hint>/<folder>/<picture>": the look from the folder, the texture
// from "<folder>/<picture>". Null (with a log line) for any other shape of path or a missing picture.
std::shared_ptr<Material> LoadCellMaterial(std::string_view path);
inline constexpr const char* kCellMaterialPrefix = "Cells/Materials/";

// How bright a white texel looks under the material in full light: colour x (1 + emission) plus half the glow.
float LookBrightness(const Material& m);

// Shared scenery materials (made once).
enum class Paint {
    Bark,
    Leaves,
    LeavesDeep,
    LeavesFresh,
    Blossom,
    BlossomDeep,
    Flowers,
    Stone,
    StoneWarm,
    Moss,
    Dirt,
    GrassGarden,
    GrassMountain,
    GrassLake,
    GrassBlossom,
    Sand,
    Water,
    Planks,
    Lacquer,
    HillGreen,
    HillRock,
    Snow,
    HillShore,
    HillBlossom,
    Grove,
    RocketPaper,
    RocketCap,
    CrackerPaper,
    CrackerCap,
    Ring,
    Count
};
std::shared_ptr<Material> PaintMaterial(Paint p);

// Unlit sky material for a theme (gradient picture "Scenery/sky_theme<N>", a flat colour when it is missing).
std::shared_ptr<Material> SkyMaterial(int theme);

}  // namespace tessera::art
