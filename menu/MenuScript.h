#pragma once
// The main menu's controller. Its statics carry the player's choices across scenes.

#include <string>

#include "platform/Object.h"

namespace tessera {

class MenuScript : public Cloneable<MenuScript, Behaviour> {
public:
    static int SelThemes;
    static int SelStyle;
    static int SelLevelB;
    static bool SelContinue;
    static int SelProgress;
    static int MinProgressIdx;
    static const int DefMaxLevel[4];
    static int SelPageB;
    static int RunMaxSubLevelB;
    static int SelPage;
    static int SelLevel[3];
    static int SelPageMax;
    static int SelPageC;
    static int SelLevelC;
    static int SelPageMaxC;
    static bool InternetExistFlag;

    // Program-start values, for tests.
    static void ResetStatics();
};

}  // namespace tessera
