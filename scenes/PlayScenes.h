#pragma once
// The four play scenes "MainGame0" ... "MainGame3", one per theme, and the celebration template they use.

#include "platform/Math.h"

namespace tessera {

void RegisterPlayScenes();
// The celebration with its pieces' timing; registered after the art so it takes the art's place.
void RegisterPlayTemplates();
// Builds the play scene of theme t (0-3) into the running engine; without the board, "Scripts" is left bare
// (tests put their own receiver there).
void BuildPlayScene(int t, bool withBoard = true);

// Canvas units across the short reference edges: the HUD is laid out for 1080 x 1920 and scaled to fit.
inline constexpr float kCanvasRefWidth = 1080;
inline constexpr float kCanvasRefHeight = 1920;

// The middle of the shapes of every level, on the ground.
inline constexpr Vec3 kBoardCentre{76.8f, 0, 76.8f};

// Colour of the strip's texts.
inline constexpr Color kHudInk{0.98f, 0.95f, 0.86f, 1};

// The play camera's tilt range, -kPlayTiltMin ... kPlayTiltMax degrees (positive looks down from above). The
// introduction ends on the lower bound, looking down on the shape; once the game runs the player may go down to
// kPlayTiltLowest, low enough for side views of covered free tiles.
inline constexpr float kPlayTiltMin = -35;
inline constexpr float kPlayTiltMax = 85;
inline constexpr float kPlayTiltLowest = 10;

}  // namespace tessera
