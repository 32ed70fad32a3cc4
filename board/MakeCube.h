#pragma once
// The tile board of one play scene: grid, tiles, shapes, faces, selection, pair search and the per-frame cycle.
// The play controller drives it by the named messages "Start0", "StartContinue", "SetHint" and "SeledObject" and
// reads its counters in Game().board.

#include <array>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/LevelFormat.h"
#include "platform/Countdown.h"
#include "platform/Object.h"

namespace tessera {

class PathFollower;

class MakeCube : public Cloneable<MakeCube, Behaviour> {
public:
    // Grid and capacities.
    // The level format's capacities, under the names the board's design gives them.
    static constexpr int DefMaxAX = LevelFormat::kGridX;
    static constexpr int DefMaxAY = LevelFormat::kGridY;
    static constexpr int DefMaxAZ = LevelFormat::kGridZ;
    static constexpr int DefMaxX = LevelFormat::kBoxX;
    static constexpr int DefMaxY = LevelFormat::kBoxY;
    static constexpr int DefMaxZ = LevelFormat::kBoxZ;
    static constexpr int DefChildCubeObjectsObjMax = LevelFormat::kTileIndices;
    static constexpr int kShapeRows = 60;
    static constexpr int kItemGroups = LevelFormat::kItemGroups;
    static constexpr int kSegmentRows = 80;
    static constexpr int kStage = LevelFormat::kStaging;
    static constexpr int kMaxRecords = LevelFormat::kMaxRecords;
    static constexpr int kMaxDealt = LevelFormat::kMaxDealtTiles;
    static constexpr int kShapeTileMax = LevelFormat::kMaxShapeObjects;
    static constexpr int kPathMax = LevelFormat::kMaxFlyingTiles;
    static constexpr int kDecoraMax = LevelFormat::kMaxScenery;
    static constexpr int kRemoveSlots = 10;
    static constexpr int kShakeSlots = 10;

    // Faces in the order that picks their pictures, closed by 0.
    static constexpr int TabDefInit[35] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  17, 18, 19, 20, 21, 22, 23, 24, 25,
                                           33, 34, 35, 36, 37, 38, 39, 40, 41, 49, 50, 51, 52, 53, 54, 55, 0};
    static const char* const TabMahjongMats[34];
    static const char* const TabFruitMats[40];
    static const char* const TabPlantMats[34];
    static const char* const DecoraDefbufT0[41];
    static const char* const DecoraDefbufT3[8];
    static const char* const DecoraDefbufR[10];

    MakeCube() = default;
    MakeCube(const MakeCube&) = default;

    // Engine calls: Awake is the scene start, Update the board cycle.
    void Awake() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;

    // Level start.
    // The messages "Start0" and "StartContinue": build level rel as a new game, or rebuild the saved one.
    void StartNewGame(int rel);
    void ContinueSavedGame(int rel);
    void RemarkCubeExistInit();
    void CheckRestoredBoard();
    // What CheckRestoredBoard reports of a saved board on a level that hands out tile indices below tileIndices:
    // tiles beyond the last one, and faces left without a partner.
    struct BoardFit {
        int beyond = 0, odd = 0;
    };
    static BoardFit SavedBoardFit(const char* existence, int tileIndices);
    static void RemarkCubeExist(int idx, int rev);
    void InitCubeValue();
    float CellPositionX(int x) const { return MasterStepX * (float(x) - DefMaxX * 0.5f); }
    float CellPositionY(int y) const { return MasterStepY * float(y); }
    float CellPositionZ(int z) const { return MasterStepZ * (float(z) - DefMaxZ * 0.5f); }

    // Level texts.
    void GetLevelBuffers(int rel);
    void GetShapeBuffers(int rel);
    // The level and shape texts level rel of the theme is built from, as read now; "" when it has none.
    static std::string LevelTexts(int theme, int rel);
    static int str3int(const std::string& str);
    static int str2int(const std::string& str);

    // Building.
    int GetLevelBufferInfo(int rel, int ReloadType);
    void CopyLevelBufferExtParam0(int rel, int reb, int rep, int sid);
    int CopyLevelBuffer0(int rel, int reb, int rep, int sid);
    void SetLevel0(int amount);
    void CreateShapeRoot(int rei);  // CreateMjMastObj
    int PreCreateCube(int rei, int ReLoadType);
    int GetTouchedIndexXY0(const std::string& str);

    // Faces and looks.
    void ChangeCubeMaterial(int rex, int rey, int rez, int type);
    void ChangeAllCubeMaterials(int rei, int type);
    // Resource path of the face material of face f in look type for the board's style ("" when none).
    std::string FaceMaterialPath(int f, int type) const;

    // Scenery and fly-in.
    void InitDecoraObject();
    void CreateDecoraObject(int ret, int rei);
    void InitPathObject(GameObject* gobj, int rep, int rei, int red);

    // Free-tile rule and selection.
    // The message "SeledObject": a touched object by name (a tile of this or another shape, or anything else).
    void PickTile(const std::string& str);
    int CheckOneCanbeSelect(int selx, int sely, int selz, int selc) const;
    int MaskCanbeSelectProc();
    int GetTouchedIndexXY(const std::string& str, int flag);
    void CollectShapeTiles(int rep);  // GetUsedingObject
    void ShowMaskCube(int rex, int rey, int rez);
    void HideMaskCube();
    void CreateExp0(Vec3 pos);
    void CreateExp1(Vec3 pos);
    void StartupRemovedCube(int rei);

    // Pair search, hint and reshuffle.
    int CountPairs();  // CheckAllEnPair: pairs the current shape offers; the first goes to the hint
    void SetHint(int rei);
    void ShowHintCube();
    void HideHintMaskCube();
    void SetReshuffle(int rei);
    void RandomStartup();
    void AutoReshuffle();

    // Board cycle.
    void BoardCycle(float dt);
    void PreRemovedCubeProc(float dtime);
    void CreateShakeCube(int idx, int arr);
    void CheckShakeCube(float dtime);
    void ChangeShapeProc();
    int GetShapeExist();
    int GetChildCubeCount(int rei);
    void ResetMastPosition();
    void FindItemGroupPivots();  // GetCenterOnChildred
    void ResetMastRotate();
    // Moves the camera's marker to a shape, as a shape change does.
    void PlaceMastTarget(int shape);

    // Saved game: the running game goes into its progress slot, or the continued slot is emptied once won.
    void WriteProgress();
    void ClearProgress();
    void WriteProgressStart();
    // Clears the slot of a won level, saves a game with tiles left, else stores nothing.
    void WriteOrClearProgress();

    int& OneSegmentLocAt(int x, int y, int z) {
        return OneSegmentLoc[(size_t(x) * kStage + size_t(y)) * kStage + size_t(z)];
    }
    bool SceneStarted() const { return grid.Allocated(); }
    // Data errors go to the play controller's error text; the game goes on.
    static void AppendError(const std::string& text);

    // The board's start-up steps (RunStep): shapes placed, then the start shape chosen, then play.
    enum class Step : int {
        None = 0,
        PlaceShapes = 1000,
        Settle = 1001,
        Wait1 = 1002,
        ChooseStartShape = 1003,
        Playing = 1004,
    };
    struct Cell {
        int x = -1, y = -1, z = -1;
        bool operator==(const Cell&) const = default;
    };

    // ---- Read-only view. The play scene, the built-in player, the level checker, benchmarks and tests look at
    // the board only through these; its state is private.
    const BoardGrid& Grid() const { return grid; }
    GameObject* TileObject(int idx) const {
        return idx >= 1 && idx < int(childCubeObjects.size()) ? childCubeObjects[size_t(idx)].get() : nullptr;
    }
    // Tile indices run from 1 to TileIndexEnd() - 1 (childCubeObjCount).
    int TileIndexEnd() const { return childCubeObjCount; }
    // Tile objects are kept by index; some slots of a rebuilt board stay empty.
    int TileSlots() const { return int(childCubeObjects.size()); }
    const std::array<int, 500>& DealtFaces() const { return TabDefBuf; }

    int RecordCount() const { return RecordsRead; }
    // Level record r of the last read (SegmentInfo row r); a blank record outside them.
    const LevelFormat::LevelRecord& Record(int r) const;
    int DealtTiles(int r) const { return r >= 0 && r < kMaxRecords ? ShapeDealt[size_t(r)] : 0; }
    int BuiltTiles(int r) const { return r >= 0 && r < kMaxRecords ? ShapeBuilt[size_t(r)] : 0; }
    GameObject* ShapeRootOf(int shape) const { return InShapes(shape) ? ShapeRoot[size_t(shape)].get() : nullptr; }
    GameObject* PathRootOf(int shape) const { return InShapes(shape) ? PathRoot[size_t(shape)].get() : nullptr; }
    GameObject* ItemGroupOf(int shape, int group) const {
        return InShapes(shape) && InGroups(group) ? ItemGroup[size_t(shape)][size_t(group)].get() : nullptr;
    }
    Vec3 ItemGroupTurnOf(int shape, int group) const {
        return InShapes(shape) && InGroups(group) ? ItemGroupTurn[size_t(shape)][size_t(group)] : Vec3{};
    }
    Vec3 ItemGroupOffsetOf(int shape, int group) const {
        return InShapes(shape) && InGroups(group) ? ItemGroupOffset[size_t(shape)][size_t(group)] : Vec3{};
    }
    const std::string& LevelText() const { return LevelBuffersTemps; }
    const std::vector<std::string>& ShapeTexts() const { return ShapeBuffersTemps; }
    int SceneryCount() const { return DecoraObjectMax; }
    GameObject* SceneryObject(int i) const {
        return i >= 0 && i < kDecoraMax ? DecoraObjectObj[size_t(i)].get() : nullptr;
    }
    PathFollower* FlyingTile(int i) const;
    int CurrentShapeTileCount() const { return ShapeTileCount; }

    int PicksHeld() const { return PickCount; }
    const std::string& FirstPick() const { return FirstPickName; }
    const std::string& SecondPick() const { return SecondPickName; }
    GameObject* FirstPickGlow() const { return FirstPickEffect.get(); }
    GameObject* SecondPickGlow() const { return SecondPickEffect.get(); }
    Cell FirstPickCell() const { return {TouchLocX0, TouchLocY0, TouchLocZ0}; }
    // What the last tile-name read found: cell, face and tile index (TouchLocXR/YR/ZR, TouchLocVal, TouchLocIdx).
    Cell LastReadCell() const { return {TouchLocXR, TouchLocYR, TouchLocZR}; }
    int LastReadFace() const { return TouchLocVal; }
    int LastReadIndex() const { return TouchLocIdx; }
    // The cells glowing as not free (MaskBackLoc) and as the hint (HintBackLoc); -1 when none.
    Cell MaskedCell(int i) const {
        return i >= 0 && i < 5 ? Cell{MaskBackLocX[size_t(i)], MaskBackLocY[size_t(i)], MaskBackLocZ[size_t(i)]}
                               : Cell{};
    }
    Cell HintGlowCell(int i) const {
        return i >= 0 && i < 5 ? Cell{HintBackLocX[size_t(i)], HintBackLocY[size_t(i)], HintBackLocZ[size_t(i)]}
                               : Cell{};
    }
    // The pair the last search found; x is -1 when it found none.
    Cell HintFirst() const { return {HintFirstX, HintFirstY, HintFirstZ}; }
    Cell HintPartner() const { return {HintPartnerX, HintPartnerY, HintPartnerZ}; }
    bool HasHintPair() const { return HintPartnerX >= 0; }

    Step StartStep() const { return RunStep; }
    float BusyLeft() const { return BusyTime.left; }
    float ReshuffleLeft() const { return RepTime.left; }
    float HintShowLeft() const { return ShowHintTime; }
    float FreeMarkLeft() const { return MaskCanbeSelectTime.left; }  // MaskCanbeSelectTime: till free tiles are marked
    float FinalDelayLeft() const { return FinalDelayTime.left; }
    // In play, its start-up over and the free tiles marked.
    bool Settled() const { return RunStep == Step::Playing && !MaskCanbeSelectTime.Waiting(); }
    // Settled, and no pair removal or reshuffle under way: a tap is taken at once.
    bool Idle() const { return Settled() && !BusyTime.Waiting() && !RepTime.Waiting(); }
    int PendingRemoval(int slot) const {
        return slot >= 0 && slot < int(childPreRemovedCubeIdx.size()) ? childPreRemovedCubeIdx[size_t(slot)] : 0;
    }
    bool Shaking(int slot) const { return InShakes(slot) && ShakeCubeExist[size_t(slot)]; }
    int ShakingTile(int slot) const { return InShakes(slot) ? ShakeCubeIdx[size_t(slot)] : 0; }
    int ShakeSwings(int slot) const { return InShakes(slot) ? ShakeCubeCount[size_t(slot)] : 0; }
    Vec3 ShakeShift(int slot) const { return InShakes(slot) ? ShakeCubeShiftPos[size_t(slot)] : Vec3{}; }
    bool FlightTimeOver() const { return RunPathFlag; }

    // Game choices the board builds with; the play scene sets them before "Start0".
    int SelThemes = 0;
    int SelStyle = 0;

private:
    void StartLevel(int rel, bool restore);
    void OnStartNewGameMsg(const MessageArg& a);
    void OnContinueSavedGameMsg(const MessageArg& a);
    void OnSetHintMsg(const MessageArg& a);
    void OnPickTileMsg(const MessageArg& a);
    static const MessageEntry<MakeCube> kTable[4];
    // Calls f(name) for every tile ("MJ:...") standing in the item groups of shape rei.
    template <class F>
    void ForEachTileName(int rei, F&& f) {
        if (rei < 0 || rei >= kShapeRows) return;
        for (int g = 0; g < kItemGroups; ++g) {
            GameObject* item = ItemGroup[size_t(rei)][size_t(g)].get();
            if (!item) continue;
            Transform& t = item->transform();
            for (int i = 0; i < t.childCount(); ++i) {
                const std::string& name = t.GetChild(i)->gameObject()->name;
                if (name.size() >= 3 && name[2] == ':') f(name);
            }
        }
    }
    static bool InShapes(int shape) { return shape >= 0 && shape < kShapeRows; }
    static bool InGroups(int group) { return group >= 0 && group < kItemGroups; }
    static bool InShakes(int slot) { return slot >= 0 && slot < kShakeSlots; }
    // Test fixtures plant board states through this (tests/board/BoardTestSupport.h).
    friend struct BoardTestAccess;

    // The board's state, as long as the scene lives.
    std::vector<Ref<GameObject>> childCubeObjects;
    BoardGrid grid;
    int childCubeObjCount = 1;
    std::array<int, 500> TabDefBuf{};

    int RecordsRead = 0;  // MjMastObjAmount: level records read, shapes and scenery alike
    // Per record of the last build: tiles counted for the deal and tile objects made (0 for other records).
    std::array<int, kMaxRecords> ShapeDealt{};
    std::array<int, kMaxRecords> ShapeBuilt{};
    // Per shape (MjMastObj, PathMastObj, MjMastItemObj and its Rot, Pos, CenPos): the shape root "MjMast:" + n,
    // the root of its fly-in paths, its item groups and their turn, offset and pivot.
    std::array<Ref<GameObject>, kShapeRows> ShapeRoot;
    std::array<Ref<GameObject>, kShapeRows> PathRoot;
    std::array<std::array<Ref<GameObject>, kItemGroups>, kShapeRows> ItemGroup;
    std::array<std::array<Vec3, kItemGroups>, kShapeRows> ItemGroupTurn{};
    std::array<std::array<Vec3, kItemGroups>, kShapeRows> ItemGroupOffset{};

    // The shape info table (SegmentInfo): the level records read, by record number.
    std::vector<LevelFormat::LevelRecord> SegmentInfo;

    std::string LevelBuffersTemps;
    std::vector<std::string> ShapeBuffersTemps;

    std::array<Ref<GameObject>, kDecoraMax> DecoraObjectObj;
    int DecoraObjectMax = 0;

    std::vector<Ref<PathFollower>> PathScripts;

    int ShapeTileCount = 0;  // UsedingchildCubeMax: tiles of the current shape in the arrays below

    // Picks held (SeledCount, SeledName0/1, SeledPos0/1, SeledExp0/1): 0 or 1, and the first pick's name,
    // position and glow.
    int PickCount = 0;
    std::string FirstPickName, SecondPickName;
    Ref<GameObject> FirstPickEffect, SecondPickEffect;

    int TouchLocIdx = 0, TouchLocVal = 0, TouchLocXR = 0, TouchLocYR = 0, TouchLocZR = 0;
    int TouchLocX0 = 0, TouchLocY0 = 0, TouchLocZ0 = 0, TouchLocX1 = 0, TouchLocY1 = 0, TouchLocZ1 = 0;
    std::array<int, 5> MaskBackLocX{}, MaskBackLocY{}, MaskBackLocZ{};
    std::array<int, 5> HintBackLocX{}, HintBackLocY{}, HintBackLocZ{};
    // The pair the last search found (enPairHitX1 ... Z2), shown by a hint.
    int HintPartnerX = -1, HintPartnerY = -1, HintPartnerZ = -1, HintFirstX = -1, HintFirstY = -1, HintFirstZ = -1;

    Countdown BusyTime;             // pair removal, hint or reshuffle under way: picks wait
    Countdown RepTime;              // till the reshuffle
    float ShowHintTime = 0;         // the hint glows while above 0; a pick sets it below 0 to end it
    Countdown MaskCanbeSelectTime;  // till the free tiles are marked and the pairs counted
    Countdown FinalDelayTime{-1};   // from the last pair to the win
    Step RunStep = Step::None;
    std::vector<int> childPreRemovedCubeIdx;

    std::array<bool, kShakeSlots> ShakeCubeExist{};
    std::array<int, kShakeSlots> ShakeCubeCount{};
    std::array<int, kShakeSlots> ShakeCubeIdx{};
    std::array<Vec3, kShakeSlots> ShakeCubeShiftPos{};

    bool RunPathFlag = false;  // raised when RunPathTime runs out; nothing reads it yet

    // Working state of the steps above.
    std::array<std::array<Vec3, kItemGroups>, kShapeRows> ItemGroupPivot{};
    std::vector<int> OneSegmentLoc;
    // The cells of OneSegmentLoc the last shape wrote, from segmentLo_ to before segmentHi_ (x, layer, row); every
    // other cell is 0. A shape fills a small part of the box, and only that part is cleared for the next.
    std::array<int, 3> segmentLo_{}, segmentHi_{};
    float MasterStepX = 0.8f;
    float MasterStepY = 0.8f;
    float MasterStepZ = 0.8f;
    Ref<GameObject> DecoraGroupObject;
    Ref<GameObject> BackGroundGroupObject;
    std::vector<char> PathRunFlag;
    Quat quatAng{};
    Ref<GameObject> childCubeHint0;
    Ref<GameObject> childCubeHint1;
    // The current shape's tiles (the Useding* arrays): index, face, cell, and whether each is free.
    std::array<int, kShapeTileMax> ShapeTileIndex{};
    std::array<int, kShapeTileMax> ShapeTileFace{};
    std::array<int, kShapeTileMax> ShapeTileX{};
    std::array<int, kShapeTileMax> ShapeTileY{};
    std::array<int, kShapeTileMax> ShapeTileZ{};
    std::array<int, kShapeTileMax> ShapeTileFree{};
    Vec3 FirstPickPos{}, SecondPickPos{};
    bool LevelStarted = false;  // this board has built a level (the tile counts are its own)
    Countdown RunTime;
    std::vector<float> childPreRemovedCubeTime;
    std::array<float, kShakeSlots> ShakeCubeOneTime{};
    std::array<int, kShakeSlots> ShakeCubeStep{};
    std::array<Vec3, kShakeSlots> ShakeCubePos{};
    std::array<Vec3, kShakeSlots> ShakeCubeOrgPos{};
    Ref<GameObject> CameraTarget;  // MastTargetObj: the object the play camera looks at
    Countdown RunPathTime{9.0f};
    // Set only while PreCreateCube runs.
    const GameObject* pathTemplate_ = nullptr;
};

}  // namespace tessera
