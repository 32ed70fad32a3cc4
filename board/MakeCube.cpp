#include "board/MakeCube.h"

#include "board/PathFollower.h"
#include "menu/MenuScript.h"
#include "platform/Log.h"
#include "play/PlayScript.h"

namespace tessera {

char MakeCube::RemarkCubeExistVal[MakeCube::DefChildCubeObjectsObjMax] = {};
int MakeCube::RunStatus = 0;
bool MakeCube::FinalFlag = false;
int MakeCube::TouchLocShape = 0;
int MakeCube::TouchLocShapeo = -2;
int MakeCube::CardDefAmount = 0;
int MakeCube::CardAmount = 0;
int MakeCube::CardSeledAmount = 0;
bool MakeCube::RunPathFlag = false;
int MakeCube::SavedSlot = -1;

void MakeCube::ResetStatics() {
    for (char& c : RemarkCubeExistVal) c = 0;
    RunStatus = 0;
    FinalFlag = false;
    TouchLocShape = 0;
    TouchLocShapeo = -2;
    CardDefAmount = 0;
    CardAmount = 0;
    CardSeledAmount = 0;
    RunPathFlag = false;
    SavedSlot = -1;
}

void MakeCube::AppendError(const std::string& text) {
    PlayScript::ErrorMessage += text;
}

const MessageEntry<MakeCube> MakeCube::kTable[4] = {
    {"Start0", &MakeCube::OnStart0Msg},
    {"StartContinue", &MakeCube::OnStartContinueMsg},
    {"SetHint", &MakeCube::OnSetHintMsg},
    {"SeledObject", &MakeCube::OnSeledObjectMsg},
};

bool MakeCube::HandleMessage(std::string_view name, const MessageArg& arg) {
    return DispatchMessage(this, kTable, name, arg);
}

void MakeCube::OnStart0Msg(const MessageArg& a) {
    Start0(ArgInt(a));
}
void MakeCube::OnStartContinueMsg(const MessageArg& a) {
    StartContinue(ArgInt(a));
}
void MakeCube::OnSetHintMsg(const MessageArg& a) {
    SetHint(ArgInt(a));
}
void MakeCube::OnSeledObjectMsg(const MessageArg& a) {
    SeledObject(ArgString(a));
}

void MakeCube::Awake() {
    childCubeObjects.assign(DefChildCubeObjectsObjMax, nullptr);
    childCubeObjIdx.assign(size_t(DefMaxAX) * DefMaxAY * DefMaxAZ, 0);
    childCubeObjType.assign(size_t(DefMaxAX) * DefMaxAY * DefMaxAZ, 0);
    SegmentInfo.assign(size_t(kSegmentRows) * kSegmentCols, 0);
    OneSegmentLoc.assign(size_t(kStage) * kStage * kStage, 0);
    childPreRemovedCubeIdx.assign(22, 0);
    childPreRemovedCubeTime.assign(22, 0.0f);
    PathScripts.assign(kPathMax, nullptr);
    PathRunFlag.assign(kPathMax, 0);

    SelStyle = MenuScript::SelStyle;
    MastTargetObj = GameObject::Find("MastTargetObj");
    RunPathFlag = false;
    FinalDelayTime = -1;
    FinalFlag = false;
    SeledCount = 0;
    CardDefAmount = 0;
    CardAmount = 0;
}

void MakeCube::RemarkCubeExistInit() {
    for (char& c : RemarkCubeExistVal) c = '0';
}

void MakeCube::RemarkCubeExist(int idx, int rev) {
    if (idx < 0 || idx >= DefChildCubeObjectsObjMax) return;
    RemarkCubeExistVal[idx] = rev < 0 ? '0' : char(48 + rev);
}

void MakeCube::InitCubeValue() {
    std::fill(childCubeObjIdx.begin(), childCubeObjIdx.end(), -1);
}

void MakeCube::Start0(int rel) {
    StartLevel(rel, false);
}

void MakeCube::StartContinue(int rel) {
    Log::Line("StartContinue..." + std::to_string(rel));
    StartLevel(rel, true);
}

void MakeCube::StartLevel(int rel, bool restore) {
    // A level may be asked for before the scene start ran (a script's Awake); the arrays come first.
    if (!SceneStarted()) Awake();
    FinalFlag = false;
    SavedSlot = -1;
    LevelStarted = true;
    SelThemes = MenuScript::SelThemes;
    if (!restore) RemarkCubeExistInit();
    InitCubeValue();
    InitDecoraObject();
    CardAmount = 0;
    if (!restore) RunStatus = 0;
    TouchLocShapeo = -1;
    CardDefAmount = 0;
    TouchLocShape = GetLevelBufferInfo(rel, restore ? 1 : 0);
    CardDefAmount = CardAmount;
    RunStep = 1000;
}

}  // namespace tessera
