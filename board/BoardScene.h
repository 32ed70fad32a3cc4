#pragma once
// The objects of a play scene that the board needs, for scenes, tests and tools that run a board on its own.

namespace tessera {

class MakeCube;

// Makes "MastTargetObj", "DecoraGroup", "BackGroundGroup" and "Scripts" (carrying the board) in the running scene.
MakeCube* BuildBoardScene();

}  // namespace tessera
