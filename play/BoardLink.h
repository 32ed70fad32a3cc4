#pragma once
// The board's statics as the play scene reads and sets them.

#include "board/MakeCube.h"
