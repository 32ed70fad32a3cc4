#pragma once
// A headless player: plays the board's current level to its end through "SeledObject" only, as the play scene
// would, taking the pair the board's own search lists and moving to another shape when the current one is empty.

#include <string>

namespace tessera {

class MakeCube;

struct BoardPlayOptions {
    float frameTime = 1.0f / 60.0f;
    float pickGap = 0.05f;    // game time between two touches
    float maxGameTime = 900;  // gives up after this much game time
};

struct BoardPlayResult {
    bool won = false;
    int pairs = 0;        // pairs taken
    int switches = 0;     // shape switches asked for
    int reshuffles = 0;   // automatic reshuffles of a shape that still held tiles
    int unablePairs = 0;  // reshuffles that gave up and raised UnablePairFlag
    float gameTime = 0;
    std::string stopReason;  // why it stopped without a win
};

// Runs engine frames until the board raises FinalFlag, gets stuck, or the time runs out.
BoardPlayResult PlayBoardToEnd(MakeCube& board, const BoardPlayOptions& options = {});

}  // namespace tessera
