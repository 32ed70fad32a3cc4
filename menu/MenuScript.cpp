#include "menu/MenuScript.h"

namespace tessera {

int MenuScript::SelThemes = 0;
int MenuScript::SelStyle = 0;
int MenuScript::SelLevelB = 0;
bool MenuScript::SelContinue = false;
int MenuScript::SelProgress = -1;
int MenuScript::MinProgressIdx = 0;
const int MenuScript::DefMaxLevel[4] = {45, 60, 60, 60};
int MenuScript::SelPageB = 0;
int MenuScript::RunMaxSubLevelB = 0;
int MenuScript::SelPage = 0;
int MenuScript::SelLevel[3] = {0, 0, 0};
int MenuScript::SelPageMax = 0;
int MenuScript::SelPageC = 0;
int MenuScript::SelLevelC = 0;
int MenuScript::SelPageMaxC = 0;
bool MenuScript::InternetExistFlag = false;

void MenuScript::ResetStatics() {
    SelThemes = 0;
    SelStyle = 0;
    SelLevelB = 0;
    SelContinue = false;
    SelProgress = -1;
    MinProgressIdx = 0;
    SelPageB = 0;
    RunMaxSubLevelB = 0;
    SelPage = 0;
    SelLevel[0] = SelLevel[1] = SelLevel[2] = 0;
    SelPageMax = 0;
    SelPageC = 0;
    SelLevelC = 0;
    SelPageMaxC = 0;
    InternetExistFlag = false;
}

}  // namespace tessera
