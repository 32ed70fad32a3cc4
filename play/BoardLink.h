#pragma once
// The board's statics as the play scene reads and sets them.

#if __has_include("board/MakeCube.h")
#include "board/MakeCube.h"
#else
namespace tessera {
// Stand-in until the board is part of the build: the same statics, nothing else.
struct MakeCube {
    static constexpr int DefChildCubeObjectsObjMax = 2570;
    inline static char RemarkCubeExistVal[DefChildCubeObjectsObjMax] = {};
    inline static int RunStatus = 0;
    inline static bool FinalFlag = false;
    inline static int TouchLocShape = 0;
    inline static int TouchLocShapeo = -2;
    inline static int CardDefAmount = 0;
    inline static int CardAmount = 0;
    inline static int CardSeledAmount = 0;
};
}  // namespace tessera
#endif
