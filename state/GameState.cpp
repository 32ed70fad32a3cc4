/*
 * Holds the run's single state, built on the first call.
 */
#include "state/GameState.h"

namespace tessera {

GameState& Game() {
    static GameState state;
    return state;
}

}  // namespace tessera
