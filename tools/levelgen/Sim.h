// Plays one shape on its own many times with random pair choices, the free-tile
// rule, side-by-side pairs and the automatic reshuffle, to see how often it jams.
#pragma once

#include <cstdint>

#include "Voxels.h"

namespace levelgen {

struct SimResult {
    int plays = 0;
    int failures = 0;    // plays where 20 redistributions found no pair
    int reshuffles = 0;  // successful automatic reshuffles over all plays
    int freeAtStart = 0;
};

SimResult SimulateShape(const Voxels& v, int plays, uint64_t seed);

}  // namespace levelgen
