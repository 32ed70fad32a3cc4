#pragma once
// The play scene's controller. Its statics are how the board and the play scene talk.

#include <string>

#include "platform/Object.h"

namespace tessera {

class PlayScript : public Cloneable<PlayScript, Behaviour> {
public:
    static bool LockStatusFlag;
    static int ReqSetLockStatus;
    static int GameOverType;
    static float CurrentRunTime;
    static int EnPairCount;
    static int ReshuffleCount;
    static int HintCount;
    static std::string ErrorMessage;
    static bool UnablePairFlag;

    static void ResetStatics();
};

}  // namespace tessera
