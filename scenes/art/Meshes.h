#pragma once
// Procedural meshes for tiles, effects and scenery. Each is made once and shared.
//
// Conventions every mesh here keeps, so the renderer can rely on them:
// - Triangles wind so that Cross(b - a, c - a) points out of the visible side (clockwise seen from the front in our
//   left-handed frame; counter-clockwise once z is flipped for OpenGL). Sky domes are seen from inside.
// - Normals are unit length; uv (0, 0) is the bottom-left corner of a picture and v grows upwards.
// - Submesh i is drawn with material slot i; no submesh is empty.

#include <memory>

#include "platform/Render.h"

namespace tessera::art {

inline constexpr float kCellSize = 0.8f;  // grid pitch of the board
inline constexpr float kTileSize = 0.78f;

// Tiles: submesh 0 is the flat centre of all six sides carrying the face picture (uv 0..1 each, upright once the
// tile is turned 270 degrees about x as the board clones it), submesh 1 the rounded bevels.
std::shared_ptr<Mesh> TileMesh();
std::shared_ptr<Mesh> FruitTileMesh();  // rounder bevels, same layout

// A flat ring of outer radius 1 in the xy plane, facing -z (towards a camera whose rotation it copies).
std::shared_ptr<Mesh> RingMesh();

// Firework pieces: submesh 0 paper body, submesh 1 cap, nose and fins. Long axis +y, a few units long.
std::shared_ptr<Mesh> RocketMesh();
std::shared_ptr<Mesh> FirecrackerMesh();

// Trees, standing on y = 0, about 3 to 4.5 units tall at scale 1.
// Submeshes: 0 bark, 1 leaves, and for the flowering kinds 2 blossom.
enum class TreeKind { AsianShaped, GreenTree, Peach, Spring };
inline constexpr int kTreeVariants = 5;
int TreeSubmeshCount(TreeKind kind);
// variant 0 .. kTreeVariants - 1; out-of-range values wrap.
std::shared_ptr<Mesh> TreeMesh(TreeKind kind, int variant);

// Rocks about 1 to 2 units across at scale 1, resting on y = 0. Submeshes: 0 stone, 1 moss or dirt.
enum class RockKind { Chunk1, Chunk3, LargeFlatDirt, Medium };
std::shared_ptr<Mesh> RockMesh(RockKind kind);

// Background pieces, centred on the origin, in world units.
inline constexpr float kGroundRadius = 320;
inline constexpr float kSkyRadius = 600;
std::shared_ptr<Mesh> GroundMesh();  // disc at y = 0, uv = world xz / 8 for a tiling texture
// Hemisphere seen from inside; uv v is the elevation (0 at the horizon, 1 at the top) for a gradient picture.
std::shared_ptr<Mesh> SkyDomeMesh();
// A ring of distant hills; submesh 0 slopes, submesh 1 caps (snow, blossom groves) above the cap line.
enum class HillStyle { Rolling, Mountains, FarShore, Blossom };
std::shared_ptr<Mesh> HillsMesh(HillStyle style);
std::shared_ptr<Mesh> WaterMesh();  // disc at y = 0 with the island hole left open (radius kIslandRadius)
inline constexpr float kIslandRadius = 36;
std::shared_ptr<Mesh> IslandMesh();  // grassy top at y = 0 sloping to a sandy shore below the water; 0 grass, 1 sand
// An arched footbridge along x, 12 units long, deck top at y = 0 at its ends; 0 planks, 1 lacquered rails and posts.
std::shared_ptr<Mesh> BridgeMesh();

}  // namespace tessera::art
