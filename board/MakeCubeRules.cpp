// The free-tile rule, reading tile names, and what a touch on a tile does: pick, match, refuse or switch shape.

#include "board/MakeCube.h"
#include "board/Rules.h"
#include "board/TileName.h"
#include "platform/Audio.h"
#include "platform/Resources.h"
#include "state/GameState.h"

namespace tessera {

// Any non-zero selc skips the rule and reports the tile as free. Otherwise the result is 0 for
// free, -2 when blocked along z and -1 when blocked along x; z is tested first, so a tile blocked
// both ways gives -2.
int MakeCube::CheckOneCanbeSelect(int selx, int sely, int selz, int selc) const {
    if (selc != 0) return 0;
    return Rules::FreeTile(Rules::OccupiedIn(grid), selx, sely, selz);
}

// Returns 0 when the name does not parse, which no tile uses because indexes start at 1; the
// TouchLoc fields then keep their earlier values. With flag 0 only the index is delivered, yet
// touchedShape has still been reset to -1.
int MakeCube::GetTouchedIndexXY(const std::string& str, int flag) {
    Game().board.touchedShape = -1;
    TileName tile;
    if (!TileName::Parse(str, tile)) return 0;
    if (flag == 0) return tile.index;
    Game().board.touchedShape = tile.shape;
    TouchLocIdx = tile.index;
    TouchLocVal = tile.face;
    TouchLocXR = tile.x;
    TouchLocYR = tile.y;
    TouchLocZR = tile.z;
    return tile.index;
}

// Unlike GetTouchedIndexXY, this leaves touchedShape as it was.
int MakeCube::GetTouchedIndexXY0(const std::string& str) {
    TileName tile;
    if (!TileName::Parse(str, tile)) return 0;
    TouchLocIdx = tile.index;
    TouchLocVal = tile.face;
    TouchLocXR = tile.x;
    TouchLocYR = tile.y;
    TouchLocZR = tile.z;
    return TouchLocIdx;
}

void MakeCube::PickTile(const std::string& str) {
    GameObject* hit = str.empty() ? nullptr : GameObject::Find(str);
    Vec3 P = hit ? hit->transform().position() : Vec3{};
    if (BusyTime.Waiting() || str.empty() || str[0] != 'M') return;
    GetTouchedIndexXY(str, 1);

    // A tile of another shape switches to that shape instead of being picked, and the first pick
    // is dropped. ChangeShapeProc runs while currentShape still holds the old shape, so moving the
    // assignment above it would change what it sees.
    if (Game().board.touchedShape != Game().board.currentShape && Game().board.touchedShape >= 0) {
        if (Game().board.touchedShape >= kShapeRows) {
            AppendError("\nTouched shape out of range " + std::to_string(Game().board.touchedShape));
            Game().board.touchedShape = Game().board.currentShape;
            return;
        }
        HideMaskCube();
        ChangeShapeProc();
        Game().board.currentShape = Game().board.touchedShape;
        PickCount = 0;
        if (ShowHintTime > 0.1f) ShowHintTime = -0.1f;
        HideHintMaskCube();
        return;
    }

    if (!BoardGrid::Contains(TouchLocXR, TouchLocYR, TouchLocZR)) {
        AppendError("\nTouched cell outside grid " + str);
        return;
    }
    int r = CheckOneCanbeSelect(TouchLocXR, TouchLocYR, TouchLocZR, 0);
    if (r < 0) {
        // A blocked tile passes only as the equal-faced partner beside the first pick. With the
        // first pick at (5,0,3) and a touch on (4,0,3), a result of -1 passes, because one of the
        // z neighbours must then be missing; a result of -2 passes only if (3,0,3) is empty.
        bool partner = PickCount == 1 &&
                       grid.Face(TouchLocX0, TouchLocY0, TouchLocZ0) == grid.Face(TouchLocXR, TouchLocYR, TouchLocZR) &&
                       Rules::BesidePartnerAccepts(Rules::OccupiedIn(grid), TouchLocX0, TouchLocY0, TouchLocZ0,
                                                   TouchLocXR, TouchLocYR, TouchLocZR);
        if (!partner) {
            Audio::Play(Sound::Refused);
            CreateShakeCube(grid.Index(TouchLocXR, TouchLocYR, TouchLocZR), r);
            return;
        }
    }

    HideHintMaskCube();
    if (ShowHintTime > 0.3f) ShowHintTime = -0.3f;

    bool match = false;
    if (PickCount != 0) {
        if (PickCount != 1) return;
        // Touching the first pick again leaves it selected. Without this test it would match its
        // own face and one tile would be counted off as two.
        if (str == FirstPickName) return;
        TouchLocX1 = TouchLocXR;
        TouchLocY1 = TouchLocYR;
        TouchLocZ1 = TouchLocZR;
        match = grid.Face(TouchLocX0, TouchLocY0, TouchLocZ0) == grid.Face(TouchLocXR, TouchLocYR, TouchLocZR);
    }

    // A first touch, or a second one with a different face, becomes the first pick. A blocked tile
    // never gets here, since the partner exception requires equal faces.
    if (!match) {
        TouchLocX0 = TouchLocXR;
        TouchLocY0 = TouchLocYR;
        TouchLocZ0 = TouchLocZR;
        FirstPickName = str;
        FirstPickPos = P;
        PickCount = 1;
        // ShowMaskCube remembers a single cell, so the old highlight must be taken off before the
        // new cell overwrites it.
        HideMaskCube();
        ShowMaskCube(TouchLocXR, TouchLocYR, TouchLocZR);
        Audio::Play(Sound::Pick);
        return;
    }

    CreateExp0(FirstPickPos);
    CreateExp1(P);
    SecondPickPos = P;
    SecondPickName = str;
    PickCount = 2;
    Game().board.tilesLeft -= 2;
    Game().board.tilesLeftInShape -= 2;
    // Only a shape emptied while others remain asks for the lock: counts of 22 and 2 become 20 and
    // 0 and do so, while 2 and 2 become 0 and 0 and end the board with the plain match sound.
    if (Game().board.tilesLeftInShape == 0 && Game().board.tilesLeft >= 1) Game().play.lockRequest = 1;
    Audio::Play(Game().board.tilesLeftInShape == 0 && Game().board.tilesLeft >= 1 ? Sound::ShapeCleared : Sound::Match);
    // Both indexes must be read before the cells are set to -1 below; StartupRemovedCube ignores
    // an index under 1, so the tiles would stay in the scene.
    StartupRemovedCube(grid.Index(TouchLocX0, TouchLocY0, TouchLocZ0));
    StartupRemovedCube(grid.Index(TouchLocX1, TouchLocY1, TouchLocZ1));
    grid.SetIndex(TouchLocX0, TouchLocY0, TouchLocZ0, -1);
    grid.SetIndex(TouchLocX1, TouchLocY1, TouchLocZ1, -1);
    grid.SetFace(TouchLocX0, TouchLocY0, TouchLocZ0, -1);
    grid.SetFace(TouchLocX1, TouchLocY1, TouchLocZ1, -1);
    if (Game().board.tilesLeft != 0) {
        MaskCanbeSelectTime.Set(0.01f);
        HideMaskCube();
        PickCount = 0;
    } else {
        Game().play.pairsAvailable = 0;
        HideMaskCube();
        PickCount = 0;
        // Until this runs out, PickTile ignores touches.
        BusyTime.Set(2.0f);
        FinalDelayTime.Set(0.5f);
    }
}

void MakeCube::ShowMaskCube(int rex, int rey, int rez) {
    MaskBackLocX[0] = rex;
    MaskBackLocY[0] = rey;
    MaskBackLocZ[0] = rez;
    ChangeCubeMaterial(rex, rey, rez, 1);
}

// An x of -1 stands for no highlight, so calling this twice in a row is harmless.
void MakeCube::HideMaskCube() {
    if (MaskBackLocX[0] >= 0) ChangeCubeMaterial(MaskBackLocX[0], MaskBackLocY[0], MaskBackLocZ[0], 0);
    MaskBackLocX[0] = MaskBackLocY[0] = MaskBackLocZ[0] = -1;
}

namespace {
// Each slot holds at most one ring: the previous one is destroyed first, and a prefab that fails
// to load leaves the slot empty.
void RingAt(Ref<GameObject>& slot, Vec3 pos) {
    if (GameObject* old = slot.get()) Destroy(old);
    slot.reset();
    if (const GameObject* tpl = Resources::LoadPrefab("Playing/MyRing2")) slot = Instantiate(tpl, pos, Quat{});
}
}  // namespace

void MakeCube::CreateExp0(Vec3 pos) {
    RingAt(FirstPickEffect, pos);
}

void MakeCube::CreateExp1(Vec3 pos) {
    RingAt(SecondPickEffect, pos);
}

// Queues the tile in the first slot whose index is not positive. When all slots are taken, the
// tile is destroyed at once instead of after the delay.
void MakeCube::StartupRemovedCube(int rei) {
    if (rei < 1 || rei >= DefChildCubeObjectsObjMax) return;
    for (int s = 0; s < kRemoveSlots; ++s) {
        if (childPreRemovedCubeIdx[size_t(s)] > 0) continue;
        childPreRemovedCubeIdx[size_t(s)] = rei;
        // The new name no longer starts with 'M' and has no colons, so PickTile ignores the tile
        // and TileName::Parse rejects it while it waits.
        if (GameObject* tile = TileObject(rei)) tile->name = "Deaded" + std::to_string(rei);
        childPreRemovedCubeTime[size_t(s)] = 0.35f;
        return;
    }
    if (GameObject* tile = TileObject(rei)) Destroy(tile);
}

// Fills the parallel ShapeTile arrays that MaskCanbeSelectProc reads. Names are decoded through
// GetTouchedIndexXY, so touchedShape and the TouchLoc fields are overwritten on the way.
void MakeCube::CollectShapeTiles(int rep) {
    ShapeTileCount = 0;
    if (rep < 0 || rep >= kShapeRows) return;
    int n = 0, dropped = 0;
    for (int g = 0; g < kItemGroups; ++g) {
        GameObject* item = ItemGroup[size_t(rep)][size_t(g)].get();
        if (!item) continue;
        Transform& t = item->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            // Counting goes on past the limit so that one message can report the total skipped.
            if (n >= kShapeTileMax) {
                ++dropped;
                continue;
            }
            int idx = GetTouchedIndexXY(t.GetChild(i)->gameObject()->name, 1);
            ShapeTileIndex[size_t(n)] = idx;
            ShapeTileX[size_t(n)] = TouchLocXR;
            ShapeTileY[size_t(n)] = TouchLocYR;
            ShapeTileZ[size_t(n)] = TouchLocZR;
            ShapeTileFace[size_t(n)] = grid.Face(TouchLocXR, TouchLocYR, TouchLocZR);
            ++n;
        }
    }
    ShapeTileCount = n;
    if (dropped)
        AppendError("\nShape children beyond 300 skipped " + std::to_string(rep) + " " + std::to_string(dropped));
}

// Marks free tiles 1 and the others -1, and returns how many are free. It works on the cells
// stored by the last CollectShapeTiles; entries with index 0, whose names did not parse, are
// passed over.
int MakeCube::MaskCanbeSelectProc() {
    ShapeTileFree.fill(-1);
    int n = 0;
    for (int j = 0; j < ShapeTileCount; ++j) {
        if (ShapeTileIndex[size_t(j)] < 1) continue;
        if (CheckOneCanbeSelect(ShapeTileX[size_t(j)], ShapeTileY[size_t(j)], ShapeTileZ[size_t(j)], 0) != 0) continue;
        ShapeTileFree[size_t(j)] = 1;
        ++n;
    }
    return n;
}

}  // namespace tessera
