#include "play/PlayScript.h"

namespace tessera {

bool PlayScript::LockStatusFlag = false;
int PlayScript::ReqSetLockStatus = 0;
int PlayScript::GameOverType = 0;
float PlayScript::CurrentRunTime = 0;
int PlayScript::EnPairCount = 0;
int PlayScript::ReshuffleCount = 0;
int PlayScript::HintCount = 0;
std::string PlayScript::ErrorMessage;
bool PlayScript::UnablePairFlag = false;

void PlayScript::ResetStatics() {
    LockStatusFlag = false;
    ReqSetLockStatus = 0;
    GameOverType = 0;
    CurrentRunTime = 0;
    EnPairCount = 0;
    ReshuffleCount = 0;
    HintCount = 0;
    ErrorMessage.clear();
    UnablePairFlag = false;
}

}  // namespace tessera
