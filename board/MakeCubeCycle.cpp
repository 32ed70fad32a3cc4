// The board cycle: timers, start steps, removal shrink, shakes, shape change and the placing of item groups.

#include <algorithm>

#include "board/MakeCube.h"
#include "platform/Time.h"
#include "state/GameState.h"

namespace tessera {

// Advances the board by one frame. BoardCycle first serves a request to leave, then runs the
// timers, shrinks removed tiles, moves shaking ones and last takes one start step. The start steps
// place and turn the item groups, then make one shape current through ChangeShapeProc. Timers
// carry later events: ChangeShapeProc collects the shape's tiles and arms MaskCanbeSelectTime,
// whose end counts the pairs; a count of zero arms RepTime, whose end reshuffles.
void MakeCube::Update() {
    BoardCycle(Time::deltaTime());
}

void MakeCube::BoardCycle(float dt) {
    if (Game().board.runStatus == 100) {
        // Cleared before the save, because OnDestroy stores the game again if it still finds 100.
        Game().board.runStatus = 0;
        WriteProgressStart();
    }
    if (RunPathTime.RunsOut(dt)) RunPathFlag = true;
    PreRemovedCubeProc(dt);
    CheckShakeCube(dt);
    if (FinalDelayTime.RunsOut(dt)) Game().board.won = true;
    if (ShowHintTime > 0) {
        ShowHintTime -= dt;
        if (ShowHintTime < 0) HideHintMaskCube();
    }
    BusyTime.Tick(dt);
    // Checked before MaskCanbeSelectTime, so a reshuffle armed below starts counting down in the
    // next frame.
    if (RepTime.RunsOut(dt)) AutoReshuffle();
    if (MaskCanbeSelectTime.RunsOut(dt)) {
        int a = CountPairs();
        if (a >= 1) {
            Game().play.pairsAvailable = a;
            BusyTime.Set(0.2f);
        } else {
            if (ShowHintTime > 0.1f) ShowHintTime = 0.1f;
            RepTime.Set(1.0f);
            // Longer than the 1.0 s of RepTime: SetHint and SetReshuffle refuse while BusyTime
            // waits, so neither can cut in before the reshuffle.
            BusyTime.Set(1.5f);
        }
    }
    RunTime.Tick(dt);

    switch (RunStep) {
        case Step::PlaceShapes:
            if (RunTime.Waiting()) break;
            // Pivots come from world positions, so the offsets must be in place first; the turns
            // then need the pivots.
            ResetMastPosition();
            FindItemGroupPivots();
            ResetMastRotate();
            RunTime.Set(0.1f);
            RunStep = Step::Settle;
            break;
        case Step::Settle:
            if (RunTime.Waiting()) break;
            RunStep = Step::Wait1;
            break;
        case Step::Wait1:
            RunStep = Step::ChooseStartShape;
            break;
        case Step::ChooseStartShape: {
            // Set first, so the step runs once even when the shape check below breaks out with an
            // error.
            RunStep = Step::Playing;
            int s = GetShapeExist();
            Game().board.touchedShape = s;
            // Valid shapes are 0 to RecordsRead - 1. With no records GetShapeExist still answers
            // 0, and 0 + 1 > 0 reports the error.
            if (s + 1 > RecordsRead) {
                Game().boardErrors += "\n Shape not fount";
                break;
            }
            ChangeShapeProc();
            // Must follow ChangeShapeProc, which blanks currentShape after painting touchedShape;
            // were both equal by then, the new shape would end up blank.
            Game().board.currentShape = Game().board.touchedShape;
            PlaceMastTarget(Game().board.touchedShape);
            if (CountPairs() == 0) RepTime.Set(0.3f);
            ResetMastPosition();
            break;
        }
        default:
            break;
    }
}

// A slot is idle when its index is below 1 or its time is used up. Scale falls linearly: a frame
// of 0.02 s takes off 0.14 in style 1 and 0.0014 in the others.
void MakeCube::PreRemovedCubeProc(float dtime) {
    const float k = SelStyle == 1 ? 7.0f : 0.07f;
    for (size_t s = 0; s < size_t(kRemoveSlots); ++s) {
        int idx = childPreRemovedCubeIdx[s];
        if (idx < 1 || childPreRemovedCubeTime[s] <= 0) continue;
        childPreRemovedCubeTime[s] -= dtime;
        GameObject* tile = TileObject(idx);
        if (tile) {
            Vec3 sc = tile->transform().localScale();
            float c = dtime * k;
            float v = sc.x - c;
            tile->transform().SetLocalScale(v > 0 ? Vec3{v, sc.y - c, sc.z - c} : Vec3{});
        }
        // Time, not size, ends a removal, so a tile already at zero scale waits here too. The -1
        // is recorded even if the object is gone.
        if (childPreRemovedCubeTime[s] <= 0) {
            if (tile) Destroy(tile);
            RemarkCubeExist(idx, -1);
            childPreRemovedCubeIdx[s] = -1;
        }
    }
}

void MakeCube::CreateShakeCube(int idx, int arr) {
    GameObject* tile = TileObject(idx);
    if (!tile) return;
    // A second shake of the same tile would store a mid-shake position as its resting place and
    // leave it displaced.
    for (size_t s = 0; s < size_t(kShakeSlots); ++s)
        if (ShakeCubeExist[s] && ShakeCubeIdx[s] == idx) return;
    // With all slots taken the tile simply does not shake.
    for (size_t s = 0; s < size_t(kShakeSlots); ++s) {
        if (ShakeCubeExist[s]) continue;
        ShakeCubeIdx[s] = idx;
        ShakeCubeOrgPos[s] = tile->transform().localPosition();
        ShakeCubeStep[s] = 0;
        ShakeCubeCount[s] = 0;
        ShakeCubeExist[s] = true;
        ShakeCubeShiftPos[s] = arr == -2 ? Vec3{0, 0, 0.02f} : Vec3{0.02f, 0, 0};
        return;
    }
}

namespace {
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = Length(d);
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}
}  // namespace

// A round swings the tile from rest to +shift, then to -2 * shift, at least 0.05 s each: a tile
// resting at x = 1 goes to 1.02, then 0.96. After five rounds it is set exactly on its stored
// position, so no drift remains.
void MakeCube::CheckShakeCube(float dtime) {
    const float d = 40.0f * dtime;
    for (size_t s = 0; s < size_t(kShakeSlots); ++s) {
        if (!ShakeCubeExist[s]) continue;
        GameObject* tile = TileObject(ShakeCubeIdx[s]);
        if (!tile) {
            // The tile went away while it shook (it was matched): the slot is free again.
            ShakeCubeExist[s] = false;
            continue;
        }
        Transform& t = tile->transform();
        switch (ShakeCubeStep[s]) {
            case 0:
                ShakeCubePos[s] = ShakeCubeOrgPos[s] + ShakeCubeShiftPos[s];
                ShakeCubeStep[s] = 1;
                ShakeCubeOneTime[s] = 0.05f;
                break;
            case 1:
                t.SetLocalPosition(MoveTowards(t.localPosition(), ShakeCubePos[s], d));
                ShakeCubeOneTime[s] -= dtime;
                if (ShakeCubeOneTime[s] < 0) {
                    ShakeCubePos[s] = ShakeCubeOrgPos[s] - ShakeCubeShiftPos[s] * 2.0f;
                    ShakeCubeStep[s] = 2;
                    ShakeCubeOneTime[s] = 0.05f;
                }
                break;
            default:
                t.SetLocalPosition(MoveTowards(t.localPosition(), ShakeCubePos[s], d));
                ShakeCubeOneTime[s] -= dtime;
                if (ShakeCubeOneTime[s] < 0) {
                    ++ShakeCubeCount[s];
                    if (ShakeCubeCount[s] >= 5) {
                        t.SetLocalPosition(ShakeCubeOrgPos[s]);
                        ShakeCubeExist[s] = false;
                    } else {
                        ShakeCubeStep[s] = 0;
                    }
                }
                break;
        }
    }
}

// Lowers the target below the shape root by half a step for each layer that layerBreaks falls
// short of DefMaxZ: a shortfall of 6 with a step of 0.1 gives 0.3.
void MakeCube::PlaceMastTarget(int shape) {
    if (shape < 0 || shape >= kShapeRows || !CameraTarget) return;
    GameObject* root = ShapeRoot[size_t(shape)].get();
    if (!root) return;
    Vec3 p = root->transform().position();
    CameraTarget->transform().SetPosition(
        {p.x, p.y + MasterStepY * (float(DefMaxZ) - float(SegmentInfo[size_t(shape)].layerBreaks)) * (-0.5f), p.z});
}

// An out-of-range shape changes nothing and arms no timer. The tile count taken here later lets
// AutoReshuffle tell an emptied shape from one without pairs.
void MakeCube::ChangeShapeProc() {
    const int s = Game().board.touchedShape;
    if (s < 0 || s >= kShapeRows) return;
    PlaceMastTarget(s);
    Game().board.tilesLeftInShape = GetChildCubeCount(s);
    ChangeAllCubeMaterials(s, 0);
    if (Game().board.currentShape >= 0) ChangeAllCubeMaterials(Game().board.currentShape, -2);
    CollectShapeTiles(s);
    MaskCanbeSelectTime.Set(0.1f);
}

int MakeCube::GetChildCubeCount(int rei) {
    int n = 0;
    ForEachTileName(rei, [&](const std::string&) { ++n; });
    return n;
}

// Keeps the touched shape while it has tiles, otherwise takes the lowest-numbered one found with
// tiles. The final 0 is a fallback and does not prove that shape 0 has tiles.
int MakeCube::GetShapeExist() {
    auto children = [&](int s) {
        int n = 0;
        for (int g = 0; g < kItemGroups; ++g)
            if (GameObject* item = ItemGroup[size_t(s)][size_t(g)].get()) n += item->transform().childCount();
        return n;
    };
    if (Game().board.touchedShape >= 0 && Game().board.touchedShape < kShapeRows) {
        for (int g = 0; g < kItemGroups; ++g) {
            GameObject* item = ItemGroup[size_t(Game().board.touchedShape)][size_t(g)].get();
            if (item && item->transform().childCount() > 0) return Game().board.touchedShape;
        }
    }
    for (int i = 0; i <= RecordsRead - 2 && i < kShapeRows; ++i)
        if (children(i) > 0) return i;
    return 0;
}

// Group 0 is left alone here and in ResetMastRotate; only groups from 1 up have an offset and a
// turn applied.
void MakeCube::ResetMastPosition() {
    for (int s = 0; s < RecordsRead && s < kShapeRows; ++s)
        for (int g = 1; g < kItemGroups; ++g)
            if (GameObject* item = ItemGroup[size_t(s)][size_t(g)].get())
                item->transform().SetLocalPosition(ItemGroupOffset[size_t(s)][size_t(g)]);
}

void MakeCube::FindItemGroupPivots() {
    for (int s = 0; s < RecordsRead && s < kShapeRows; ++s)
        for (int g = 0; g < kItemGroups; ++g) {
            GameObject* item = ItemGroup[size_t(s)][size_t(g)].get();
            if (!item) continue;
            Transform& t = item->transform();
            Vec3 sum{};
            for (int i = 0; i < t.childCount(); ++i) sum += t.GetChild(i)->position();
            ItemGroupPivot[size_t(s)][size_t(g)] = t.childCount() > 0 ? sum / float(t.childCount() + 1) : Vec3{};
        }
}

// The turns add to the present rotation, x before y before z, so a second run would turn the
// groups further.
void MakeCube::ResetMastRotate() {
    for (int s = 0; s < RecordsRead && s < kShapeRows; ++s)
        for (int g = 1; g < kItemGroups; ++g) {
            GameObject* item = ItemGroup[size_t(s)][size_t(g)].get();
            if (!item) continue;
            Vec3 c = ItemGroupPivot[size_t(s)][size_t(g)];
            Vec3 rot = ItemGroupTurn[size_t(s)][size_t(g)];
            item->transform().RotateAround(c, Vec3::Right(), rot.x);
            item->transform().RotateAround(c, Vec3::Up(), rot.y);
            item->transform().RotateAround(c, Vec3::Forward(), rot.z);
        }
}

}  // namespace tessera
