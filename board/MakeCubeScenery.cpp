// Scenery from decoration records, and the fly-in of every new tile along its own copy of the path.

#include "board/MakeCube.h"
#include "board/PathFollower.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace tessera {

// A segment's pattern number is the position in this table, so inserting or removing an entry
// would give existing levels different scenery: pattern 15, for example, is T_peach1. The length
// 41 is repeated as a literal bound in CreateDecoraObject.
const char* const MakeCube::DecoraDefbufT0[41] = {
    "Themes0/MyDecorations/T_asian_shaped2",
    "Themes0/MyDecorations/T_asian_shaped3",
    "Themes0/MyDecorations/T_asian_shaped4",
    "Themes0/MyDecorations/T_asian_shaped5",
    "Themes0/MyDecorations/T_asian_shaped41",
    "Themes0/MyDecorations/T_green_tree1",
    "Themes0/MyDecorations/T_green_tree2",
    "Themes0/MyDecorations/T_green_tree3",
    "Themes0/MyDecorations/T_green_tree4",
    "",
    "",
    "",
    "",
    "",
    "",
    "Themes0/MyDecorations/T_peach1",
    "Themes0/MyDecorations/T_peach2",
    "Themes0/MyDecorations/T_peach3",
    "Themes0/MyDecorations/T_peach4",
    "",
    "",
    "",
    "",
    "",
    "",
    "Themes1/MyDecorations/T_spring2",
    "Themes1/MyDecorations/T_spring3",
    "Themes1/MyDecorations/T_spring4",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Read for theme 3 only, and only at positions 0 to 6, because CreateDecoraObject returns without
// a message for higher patterns.
const char* const MakeCube::DecoraDefbufT3[8] = {
    "Themes3/MyDecorations/T_peach1",  "Themes3/MyDecorations/T_peach2",
    "Themes3/MyDecorations/T_peach3",  "Themes3/MyDecorations/T_peach4",
    "Themes3/MyDecorations/T_spring2", "Themes3/MyDecorations/T_spring3",
    "Themes3/MyDecorations/T_spring4", "",
};

// Used for records of kind 1 whatever the theme; CreateDecoraObject checks the pattern against the
// literal 10 before reading.
const char* const MakeCube::DecoraDefbufR[10] = {
    "",
    "Themes1/MyDecorations/Rock_Chunk1",
    "Themes1/MyDecorations/Rock_Chunk3",
    "Themes1/MyDecorations/Rock_Large_Flat_Dirt",
    "Themes1/MyDecorations/Rock_Medium",
    "",
    "",
    "",
    "",
    "",
};

// Must run before CreateDecoraObject for the groups to be used. Either may be absent: decorations
// are then left without a parent, or the background is not moved.
void MakeCube::InitDecoraObject() {
    DecoraGroupObject = GameObject::Find("DecoraGroup");
    BackGroundGroupObject = GameObject::Find("BackGroundGroup");
}

// ret chooses the kind of record: 1 takes a rock from DecoraDefbufR, 9 moves the background group,
// and other values use the table of the current theme. Patterns above 50 are skipped silently,
// while negative ones are reported.
void MakeCube::CreateDecoraObject(int ret, int rei) {
    const std::string r = std::to_string(rei);
    int index = SegmentInfo[size_t(rei)].pattern;
    if (index > 50) return;
    if (index < 0) {
        AppendError("\nDecoration index out of range " + r + " " + std::to_string(index));
        return;
    }
    // Half the grid size is taken off x and z, so a record at half of DefMaxX lands at world x 0.
    // Height is not centred.
    Vec3 p{MasterStepX * (float(SegmentInfo[size_t(rei)].x) - DefMaxX * 0.5f),
           MasterStepY * float(SegmentInfo[size_t(rei)].y),
           MasterStepZ * (float(SegmentInfo[size_t(rei)].z) - DefMaxZ * 0.5f)};
    std::string tpl;
    float factor = 0.015f;
    if (ret == 1) {
        if (index >= 10) {
            AppendError("\nDecoration index out of range " + r + " " + std::to_string(index));
            return;
        }
        tpl = DecoraDefbufR[index];
    } else if (ret == 9) {
        if (SelThemes == 1) return;
        // Background records store x and z raised by 200, which lets them lie before the grid's
        // start: a stored 190 means -10 before centring. No object is created, so no decoration
        // slot is used.
        if (BackGroundGroupObject)
            BackGroundGroupObject->transform().SetPosition(
                {MasterStepX * (float(SegmentInfo[size_t(rei)].x) - 200 - DefMaxX * 0.5f), 0,
                 MasterStepZ * (float(SegmentInfo[size_t(rei)].z) - 200 - DefMaxZ * 0.5f)});
        return;
    } else {
        std::string entry;
        if (SelThemes == 3) {
            if (index > 6) return;
            entry = DecoraDefbufT3[index];
            Log::Line("DecoraDefbuf " + std::to_string(ret) + " " + entry);
        } else if (SelThemes == 0) {
            // Only patterns 41 to 50 can reach this message, as higher ones have already been
            // dropped.
            if (index >= 41) {
                AppendError("\nDecoration index out of range " + r + " " + std::to_string(index));
                return;
            }
            entry = DecoraDefbufT0[index];
        } else {
            return;
        }
        // A table entry of four characters or fewer is replaced by a rock at a tenth of the usual
        // scale: a stored scale of 100 gives 0.15 instead of 1.5.
        if (entry.size() > 4) {
            tpl = entry;
        } else {
            tpl = "Themes1/MyDecorations/Rock_Chunk1";
            factor = 0.0015f;
        }
    }
    if (DecoraObjectMax >= kDecoraMax) {
        AppendError("\nToo many decorations " + r);
        return;
    }
    const GameObject* prefab = tpl.empty() ? nullptr : Resources::LoadPrefab(tpl);
    GameObject* obj = prefab ? Instantiate(prefab, p, Quat{}) : nullptr;
    if (!obj) {
        AppendError("\nDecoration not found " + r + " " + tpl);
        return;
    }
    // The count goes up only at the end, so a decoration that could not be created leaves no gap
    // in the array.
    DecoraObjectObj[size_t(DecoraObjectMax)] = obj;
    if (DecoraGroupObject) obj->transform().SetParent(&DecoraGroupObject->transform(), true);
    obj->transform().SetLocalScale({factor * float(SegmentInfo[size_t(rei)].scaleX),
                                    factor * float(SegmentInfo[size_t(rei)].scaleY),
                                    factor * float(SegmentInfo[size_t(rei)].scaleZ)});
    obj->transform().SetRotation(Quat::Euler(float(SegmentInfo[size_t(rei)].turnX),
                                             float(SegmentInfo[size_t(rei)].turnY),
                                             float(SegmentInfo[size_t(rei)].turnZ)));
    ++DecoraObjectMax;
}

// rep is the shape whose PathRoot holds the path, rei the tile's slot in the path arrays, and red
// its place in the launch order.
void MakeCube::InitPathObject(GameObject* gobj, int rep, int rei, int red) {
    if (!gobj) return;
    if (rei < 0 || rei >= kPathMax) {
        // Only the first tile without a fly-in is reported; the rest of the level behaves the same.
        if (rei == kPathMax) AppendError("\nNo fly-in beyond tile 1999 " + std::to_string(rei));
        return;
    }
    // Each slot flies in once; a second call would add another follower to the same tile.
    if (PathRunFlag[size_t(rei)]) return;
    PathRunFlag[size_t(rei)] = 1;
    if (auto* r = gobj->GetComponent<MeshRenderer>()) r->SetEnabled(true);
    auto* follower = gobj->AddComponent<PathFollower>();
    PathScripts[size_t(rei)] = follower;
    const GameObject* tpl = pathTemplate_ ? pathTemplate_ : Resources::LoadPrefab("Paths/PathStart");
    // Without a usable template the follower is never launched and has no path, so its Update
    // returns at once and the tile stays where it was built.
    if (!tpl || !tpl->GetComponent<PathCurve>()) return;
    // Every tile needs its own clone, because the follower destroys the path object when it lands.
    GameObject* clone = Instantiate(tpl, Vec3{}, quatAng);
    if (!clone) return;
    clone->name = "Path" + std::to_string(rep) + ":" + std::to_string(rei);
    if (rep >= 0 && rep < kShapeRows && PathRoot[size_t(rep)])
        clone->transform().SetParent(&PathRoot[size_t(rep)]->transform(), true);
    clone->transform().SetLocalPosition(gobj->transform().localPosition());
    follower->path = clone->GetComponent<PathCurve>();
    // The resting position and rotation are taken now, before the follower moves the tile to the
    // start of the path; they are what it snaps back to on landing.
    follower->OrgPos = gobj->transform().position();
    follower->Speed = 15;
    // Tiles start one after another, 0.0075 seconds apart: red 0 waits 0.1 and red 40 waits 0.4.
    follower->DelayTime = float(red) * 0.0075f + 0.1f;
    follower->FixedRotate = gobj->transform().localEulerAngles();
    follower->RotFreeFlag = true;
    // Launch comes last, when path, delay and resting place are set, since it lets Update start
    // counting down.
    follower->Launch();
}

}  // namespace tessera
