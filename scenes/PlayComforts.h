#pragma once
// The play scene's pause button and panel, its pairs count and the final panel's next-level button and record
// line.

#include "platform/Object.h"

namespace tessera {

class PlayScript;

// In the HUD strip: the pause button at `at` (canvas units from the strip's top centre) and the pairs text.
void BuildPauseButtonAndPairs(PlayScript* play, Transform* strip, Vec2 at, float edge);
// Over everything else on the canvas; hidden by the play script when the scene starts.
void BuildPausePanel(PlayScript* play, Transform* canvas);
// Inside the final panel, between its play-again and exit buttons, and the record line under the time.
// The keyboard cursor: a glowing shell the play script puts around a tile.
void BuildKeyCursor();
void BuildFinalPanelAdditions(PlayScript* play, Transform* finalPanel, Vec2 nextAt, float edge);

}  // namespace tessera
