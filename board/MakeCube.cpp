/*
 * Turns the play controller's named messages into board calls and runs the start of a level. A
 * message goes through kTable to a handler that unpacks the argument and calls the public method;
 * a new game and a continued one both end in StartLevel. StartLevel resets the counters in
 * Game().board, lets GetLevelBufferInfo build the tiles, then holds a restored board against what
 * was built. Awake sizes the arrays the build writes to, so it has to run first.
 * Game().board.existence keeps one character per tile index and links the build with the saved
 * game.
 */
#include "board/MakeCube.h"

#include "board/PathFollower.h"
#include "platform/Log.h"
#include "state/GameState.h"

namespace tessera {

void MakeCube::AppendError(const std::string& text) {
    Game().boardErrors += text;
}

const MessageEntry<MakeCube> MakeCube::kTable[4] = {
    {"Start0", &MakeCube::OnStartNewGameMsg},
    {"StartContinue", &MakeCube::OnContinueSavedGameMsg},
    {"SetHint", &MakeCube::OnSetHintMsg},
    {"SeledObject", &MakeCube::OnPickTileMsg},
};

bool MakeCube::HandleMessage(std::string_view name, const MessageArg& arg) {
    return DispatchMessage(this, kTable, name, arg);
}

void MakeCube::OnStartNewGameMsg(const MessageArg& a) {
    StartNewGame(ArgInt(a));
}
void MakeCube::OnContinueSavedGameMsg(const MessageArg& a) {
    ContinueSavedGame(ArgInt(a));
}
void MakeCube::OnSetHintMsg(const MessageArg& a) {
    SetHint(ArgInt(a));
}
void MakeCube::OnPickTileMsg(const MessageArg& a) {
    PickTile(ArgString(a));
}

const LevelFormat::LevelRecord& MakeCube::Record(int r) const {
    // Static, so that a row out of range can still be answered with a reference that stays valid
    // after the call.
    static const LevelFormat::LevelRecord blank{};
    return r >= 0 && r < int(SegmentInfo.size()) ? SegmentInfo[size_t(r)] : blank;
}

PathFollower* MakeCube::FlyingTile(int i) const {
    return i >= 0 && i < int(PathScripts.size()) ? PathScripts[size_t(i)].get() : nullptr;
}

void MakeCube::Awake() {
    childCubeObjects.assign(DefChildCubeObjectsObjMax, nullptr);
    grid.Allocate();
    SegmentInfo.assign(size_t(kSegmentRows), {});
    OneSegmentLoc.assign(size_t(kStage) * kStage * kStage, 0);
    segmentLo_ = segmentHi_ = {};
    childPreRemovedCubeIdx.assign(22, 0);
    childPreRemovedCubeTime.assign(22, 0.0f);
    PathScripts.assign(kPathMax, nullptr);
    PathRunFlag.assign(kPathMax, 0);

    SelStyle = Game().choice.style;
    CameraTarget = GameObject::Find("MastTargetObj");
    RunPathFlag = false;
    FinalDelayTime.Off();
    Game().board.won = false;
    PickCount = 0;
    Game().board.tilesDealt = 0;
    Game().board.tilesLeft = 0;
}

MakeCube::BoardFit MakeCube::SavedBoardFit(const char* existence, int tileIndices) {
    // Counts by saved character, one counter per byte value. Three tiles left with the same face
    // give 3 % 2 = 1, so that face adds one to odd. Index 0 is passed over because tile indices
    // start at 1.
    int count[256] = {};
    BoardFit fit;
    for (int i = 1; i < DefChildCubeObjectsObjMax; ++i) {
        const char c = existence[i];
        if (c == '0') continue;
        if (i >= tileIndices)
            ++fit.beyond;
        else
            ++count[static_cast<unsigned char>(c)];
    }
    for (int n : count) fit.odd += n % 2;
    return fit;
}

void MakeCube::CheckRestoredBoard() {
    // A saved board that does not fit its level can never be cleared: tiles the level does not build, or a face
    // left without its partner.
    const BoardFit fit = SavedBoardFit(Game().board.existence, childCubeObjCount);
    if (fit.beyond) AppendError("\nSaved tiles beyond the level's last tile " + std::to_string(fit.beyond));
    if (fit.odd) AppendError("\nSaved faces without a partner " + std::to_string(fit.odd));
}

void MakeCube::RemarkCubeExistInit() {
    for (char& c : Game().board.existence) c = '0';
}

void MakeCube::RemarkCubeExist(int idx, int rev) {
    if (idx < 0 || idx >= DefChildCubeObjectsObjMax) return;
    // The face is stored as one character, 48 + rev: face 17 becomes 65, 'A'. A negative rev
    // stores '0', the mark for no tile, which PreCreateCube tests for on a restore.
    Game().board.existence[idx] = rev < 0 ? '0' : char(48 + rev);
}

void MakeCube::InitCubeValue() {
    grid.ClearIndices();
}

void MakeCube::StartNewGame(int rel) {
    StartLevel(rel, false);
}

void MakeCube::ContinueSavedGame(int rel) {
    Log::Line("StartContinue..." + std::to_string(rel));
    StartLevel(rel, true);
}

void MakeCube::StartLevel(int rel, bool restore) {
    // A level may be asked for before the scene start ran (a script's Awake); the arrays come first.
    if (!SceneStarted()) Awake();
    Game().board.won = false;
    Game().board.savedSlot = -1;
    LevelStarted = true;
    SelThemes = Game().choice.theme;
    // A restore must keep these marks, since PreCreateCube reads the remaining tiles and their
    // faces from them.
    if (!restore) RemarkCubeExistInit();
    InitCubeValue();
    InitDecoraObject();
    // Has to be 0 before the build, because GetLevelBufferInfo adds each shape's tiles to it.
    Game().board.tilesLeft = 0;
    if (!restore) Game().board.runStatus = 0;
    Game().board.currentShape = -1;
    Game().board.tilesDealt = 0;
    Game().board.touchedShape = GetLevelBufferInfo(rel, restore ? 1 : 0);
    Game().board.tilesDealt = Game().board.tilesLeft;
    // Only after the build is childCubeObjCount one past the last index handed out, which is the
    // limit the check needs.
    if (restore) CheckRestoredBoard();
    RunStep = Step::PlaceShapes;
}

}  // namespace tessera
