// Faces and looks: which picture a face shows in each style, and the materials of the four looks.

#include "board/MakeCube.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace tessera {

// Chooses the picture and body material of a tile from its face, the style and the look.
// FaceMaterialPath turns a face into its position in TabDefInit, and that position picks a name
// from the table of the current style, so reordering one table changes which picture a face gets.
// ChangeCubeMaterial loads the materials and puts the face in slot 0 and the body in slot 1;
// ChangeAllCubeMaterials repeats this for the tiles of a shape.
const char* const MakeCube::TabMahjongMats[34] = {
    "mjpng_w1", "mjpng_w2", "mjpng_w3", "mjpng_w4", "mjpng_w5", "mjpng_w6", "mjpng_w7", "mjpng_w8", "mjpng_w9",
    "mjpng_c1", "mjpng_c2", "mjpng_c3", "mjpng_c4", "mjpng_c5", "mjpng_c6", "mjpng_c7", "mjpng_c8", "mjpng_c9",
    "mjpng_t1", "mjpng_t2", "mjpng_t3", "mjpng_t4", "mjpng_t5", "mjpng_t6", "mjpng_t7", "mjpng_t8", "mjpng_t9",
    "mjpng_ee", "mjpng_ss", "mjpng_ww", "mjpng_nn", "mjpng_cc", "mjpng_ff", "mjpng_bb",
};

// NameAt reads no further than position 33, so the last six names are not reached through it.
const char* const MakeCube::TabFruitMats[40] = {
    "frpng_01", "frpng_02", "frpng_03", "frpng_04", "frpng_05", "frpng_06", "frpng_07", "frpng_08",
    "frpng_09", "frpng_10", "frpng_11", "frpng_12", "frpng_13", "frpng_14", "frpng_15", "frpng_16",
    "frpng_17", "frpng_18", "frpng_19", "frpng_20", "frpng_21", "frpng_22", "frpng_23", "frpng_24",
    "frpng_25", "frpng_26", "frpng_27", "frpng_28", "frpng_29", "frpng_30", "frpng_31", "frpng_32",
    "frpng_33", "frpng_34", "frpng_35", "frpng_36", "frpng_37", "frpng_38", "frpng_39", "frpng_40",
};

// The numbers skip 24 and 33, so a name cannot be computed from its position: position 22 is
// plmat_23, but position 23 is plmat_25.
const char* const MakeCube::TabPlantMats[34] = {
    "plmat_01", "plmat_02", "plmat_03", "plmat_04", "plmat_05", "plmat_06", "plmat_07", "plmat_08", "plmat_09",
    "plmat_10", "plmat_11", "plmat_12", "plmat_13", "plmat_14", "plmat_15", "plmat_16", "plmat_17", "plmat_18",
    "plmat_19", "plmat_20", "plmat_21", "plmat_22", "plmat_23", "plmat_25", "plmat_26", "plmat_27", "plmat_28",
    "plmat_29", "plmat_30", "plmat_31", "plmat_32", "plmat_34", "plmat_35", "plmat_36",
};

namespace {
constexpr const char* kBlankMaterial = "Cells/Materials/Normal/Mahjong/mjpng_xx";

// A face outside the face list (only a damaged saved game gives one) shows the unknown-face picture in every
// style. The fruit list's spare names past the face list are ordinary fruits, which would pass such a tile off
// as a normal face.
constexpr const char* kUnknownFace = "unknown_face";
// FaceMaterialPath passes 34 for a face it did not find, which lands on the unknown picture. The
// limit is also the length of the two shorter tables.
const char* NameAt(const char* const* list, int pos) {
    return pos >= 0 && pos < 34 ? list[pos] : kUnknownFace;
}

// Any type but 0 and 1 means the hint look. The blank look, -2, is handled in ChangeCubeMaterial
// before a folder is needed.
const char* LookFolder(int type) {
    if (type == 0) return "Cells/Materials/Normal/";
    if (type == 1) return "Cells/Materials/Mask/";
    return "Cells/Materials/Hint/";
}

MeshRenderer* RendererOf(GameObject* g) {
    if (auto* r = g->GetComponent<MeshRenderer>()) return r;
    return g->GetComponentInChildren<MeshRenderer>(true);
}

void PutSlots(GameObject* tile, std::shared_ptr<Material> face, std::shared_ptr<Material> body) {
    MeshRenderer* r = RendererOf(tile);
    if (!r) return;
    // Both slots are written below, so a renderer with fewer is widened first; further slots keep
    // their materials.
    if (r->materials.size() < 2) r->materials.resize(2);
    r->materials[0] = std::move(face);
    r->materials[1] = std::move(body);
}

// The body comes from the Mahjong folder in all styles; only the look changes it.
const char* BodyPath(int type) {
    if (type == 0) return "Cells/Materials/Normal/Mahjong/mjpng_xx";
    if (type == 1) return "Cells/Materials/Mask/Mahjong/mjpng_xx";
    return "Cells/Materials/Hint/Mahjong/mjpng_xx";
}
}  // namespace

// A face at position 3 in style 2 with type 1 gives "Cells/Materials/Mask/PlantB/plmat_04". A
// style outside 0 to 2 gives an empty path, which the caller takes as no face material.
std::string MakeCube::FaceMaterialPath(int f, int type) const {
    int pos = 34;
    for (int i = 0; i < 34; ++i)
        if (TabDefInit[i] == f) {
            pos = i;
            break;
        }
    if (pos == 34) Log::Line("Error no Materials!");
    std::string folder = LookFolder(type);
    switch (SelStyle) {
        case 0:
            return folder + "Mahjong/" + NameAt(TabMahjongMats, pos);
        case 1:
            return folder + "Fruit/" + NameAt(TabFruitMats, pos);
        case 2:
            return folder + "PlantB/" + NameAt(TabPlantMats, pos);
        default:
            return {};
    }
}

void MakeCube::ChangeCubeMaterial(int rex, int rey, int rez, int type) {
    int t = grid.Index(rex, rey, rez);
    if (t < 0) return;
    GameObject* tile = TileObject(t);
    if (!tile) return;
    // Blank hides the face by giving both slots the plain body material, so neither face nor style
    // matters here.
    if (type == -2) {
        auto blank = Resources::LoadMaterial(kBlankMaterial);
        PutSlots(tile, blank, blank);
        return;
    }
    std::string facePath = FaceMaterialPath(grid.Face(rex, rey, rez), type);
    auto face = facePath.empty() ? nullptr : Resources::LoadMaterial(facePath);
    auto body = Resources::LoadMaterial(BodyPath(type));
    PutSlots(tile, face, body);
}

// The cell of each tile is passed through the shared TouchLoc members, so do not count on their
// earlier values after this call.
void MakeCube::ChangeAllCubeMaterials(int rei, int type) {
    ForEachTileName(rei, [&](const std::string& name) {
        GetTouchedIndexXY0(name);
        ChangeCubeMaterial(TouchLocXR, TouchLocYR, TouchLocZR, type);
    });
}

}  // namespace tessera
