#pragma once
// Prints a built level for checking: its tiles as built, then the board's state once play can begin.

#include <ostream>

namespace tessera {

// theme1 and level1 are 1-based as shown to players; style below 0 keeps the menu's style.
// Returns 0, or 2 when the level is not in the catalogue. Templates must be registered.
int DumpLevel(int theme1, int level1, int style, std::ostream& out);

}  // namespace tessera
