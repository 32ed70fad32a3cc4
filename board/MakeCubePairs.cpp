// Pair search over the current shape, the hint, and the redistribution of faces when no pair is left.

#include "board/MakeCube.h"
#include "board/Rules.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "state/GameState.h"

namespace tessera {

// Finds the pairs left in the current shape, shows one as a hint and mixes the faces when none is
// left. CountPairs works on the collected shape tile list and leaves the pair it found first in
// the HintFirst and HintPartner members, which SetHint and ShowHintCube read later. SetReshuffle
// only arms a timer; when that runs out, AutoReshuffle lets RandomStartup mix the faces and counts
// again.
int MakeCube::CountPairs() {
    HintPartnerX = HintPartnerY = HintPartnerZ = HintFirstX = HintFirstY = HintFirstZ = -1;
    const int n = ShapeTileCount;
    auto x = [&](int j) { return ShapeTileX[size_t(j)]; };
    auto y = [&](int j) { return ShapeTileY[size_t(j)]; };
    auto z = [&](int j) { return ShapeTileZ[size_t(j)]; };
    // Faces are read from the grid: a reshuffle moves them there, not in the shape tile list.
    auto face = [&](int j) { return grid.Face(x(j), y(j), z(j)); };
    auto usable = [&](int j) {
        return ShapeTileIndex[size_t(j)] >= 1 && ShapeTileFree[size_t(j)] == 1 && grid.Index(x(j), y(j), z(j)) >= 0;
    };

    MaskCanbeSelectProc();
    int c = 0;
    for (int j = 0; j < n; ++j) {
        if (!usable(j)) continue;
        // Rewritten for each usable tile until one has a partner, so after a failed search it may
        // name a lone tile. Only HintPartnerX >= 0 tells that a pair exists.
        if (c == 0) {
            HintFirstX = x(j);
            HintFirstY = y(j);
            HintFirstZ = z(j);
        }
        const int f = face(j);
        for (int k = 0; k < n; ++k) {
            if (k == j || !usable(k) || face(k) != f) continue;
            if (c == 0) {
                HintPartnerX = x(k);
                HintPartnerY = y(k);
                HintPartnerZ = z(k);
            }
            ++c;
            break;
        }
    }
    // Each tile with a partner adds one, so c is halved: four free tiles of one face give 4 / 2 =
    // 2, three give 3 / 2 = 1. A lone 1 cannot occur, as the partner counts too.
    if (c >= 2) {
        Game().play.pairsInShape = c / 2;
        return c / 2;
    }

    MaskCanbeSelectProc();
    int p = 0;
    for (int i = 0; i < n; ++i) {
        if (!usable(i)) continue;
        const int ix = x(i), iy = y(i), iz = z(i), f = face(i);
        for (int j = 0; j < n; ++j) {
            // Tile j need not be free here. Two free tiles of one face would have ended the search
            // above, so this pass looks for a free tile with a blocked partner, and p is not
            // halved.
            if (j == i || ShapeTileIndex[size_t(j)] < 1 || y(j) != iy || face(j) != f) continue;
            const int jx = x(j), jz = z(j);
            // The same rule that lets a player take a blocked tile beside the first pick.
            if (!Rules::BesidePartnerAccepts(Rules::OccupiedIn(grid), ix, iy, iz, jx, iy, jz)) continue;
            if (p == 0) {
                HintFirstX = ix;
                HintFirstY = iy;
                HintFirstZ = iz;
                HintPartnerX = jx;
                HintPartnerY = iy;
                HintPartnerZ = jz;
            }
            ++p;
        }
    }
    Game().play.pairsInShape = p;
    return p;
}

void MakeCube::SetHint(int /*rei*/) {
    if (BusyTime.Waiting() || HintPartnerX < 0 || Game().board.touchedShape < 0) return;
    HideMaskCube();
    ShowHintCube();
    PickCount = 0;
}

void MakeCube::ShowHintCube() {
    Log::Line("ShowHintCube " + std::to_string(HintPartnerX) + " " + std::to_string(Game().play.pairsAvailable));
    if (Game().play.pairsAvailable <= 0) return;
    // Copied because CountPairs resets the hint members, while HideHintMaskCube must still find
    // these two cells when the ten seconds are over.
    HintBackLocX[0] = HintPartnerX;
    HintBackLocY[0] = HintPartnerY;
    HintBackLocZ[0] = HintPartnerZ;
    HintBackLocX[1] = HintFirstX;
    HintBackLocY[1] = HintFirstY;
    HintBackLocZ[1] = HintFirstZ;
    ChangeCubeMaterial(HintPartnerX, HintPartnerY, HintPartnerZ, 2);
    ChangeCubeMaterial(HintFirstX, HintFirstY, HintFirstZ, 2);
    ShowHintTime = 10.0f;
    Audio::Play(Sound::Hint);
}

// Setting the cells to -1 makes a repeated call harmless. If a hinted tile is gone by now,
// ChangeCubeMaterial finds no object and returns.
void MakeCube::HideHintMaskCube() {
    for (size_t e = 0; e < 2; ++e)
        if (HintBackLocX[e] >= 0) ChangeCubeMaterial(HintBackLocX[e], HintBackLocY[e], HintBackLocZ[e], 0);
    for (size_t e = 0; e < 2; ++e) HintBackLocX[e] = HintBackLocY[e] = HintBackLocZ[e] = -1;
}

void MakeCube::SetReshuffle(int /*rei*/) {
    if (BusyTime.Waiting()) return;
    RepTime.Set(0.5f);
    Log::Line("SetReshuffle");
    // Outlasts the 0.5 s of RepTime, so a second request cannot restart the wait before the faces
    // are mixed.
    BusyTime.Set(1.2f);
    HideMaskCube();
    PickCount = 0;
    if (GameObject* h = childCubeHint0.get()) Destroy(h);
    if (GameObject* h = childCubeHint1.get()) Destroy(h);
}

void MakeCube::AutoReshuffle() {
    Audio::Play(Sound::Reshuffle);
    int a = 0;
    // A mix may still leave no pair, hence up to 20 tries. If all fail, the last mix stays, and
    // noPairPossible is set only while the shape has tiles.
    for (int attempt = 0; attempt < 20; ++attempt) {
        RandomStartup();
        a = CountPairs();
        if (a >= 1) {
            Game().play.pairsAvailable = a;
            return;
        }
    }
    Game().play.pairsAvailable = a;
    if (Game().board.tilesLeftInShape >= 1) Game().play.noPairPossible = true;
}

void MakeCube::RandomStartup() {
    int faces[500] = {};
    int cells[500] = {};
    int m = 0;
    for (int j = 0; j < ShapeTileCount && m < 500; ++j) {
        if (ShapeTileIndex[size_t(j)] < 1) continue;
        if (grid.Index(ShapeTileX[size_t(j)], ShapeTileY[size_t(j)], ShapeTileZ[size_t(j)]) < 1) continue;
        cells[m] = j;
        faces[m] = grid.Face(ShapeTileX[size_t(j)], ShapeTileY[size_t(j)], ShapeTileZ[size_t(j)]);
        ++m;
    }
    // Swapping keeps the number of tiles per face, so faces that could be paired off before still
    // can be.
    for (int t = 0; t < 300; ++t) {
        int a = Random::Range(0, m);
        int b = Random::Range(0, m);
        std::swap(faces[a], faces[b]);
    }
    for (int k = 0; k < m; ++k) {
        int j = cells[k];
        int cx = ShapeTileX[size_t(j)], cy = ShapeTileY[size_t(j)], cz = ShapeTileZ[size_t(j)];
        // The grid and the existence record must get the same face, since the record is what
        // WriteProgress saves.
        grid.SetFace(cx, cy, cz, faces[k]);
        RemarkCubeExist(grid.Index(cx, cy, cz), faces[k]);
    }
    // Repainting comes last because ChangeCubeMaterial reads the face from the grid.
    ChangeAllCubeMaterials(Game().board.touchedShape, 0);
}

}  // namespace tessera
