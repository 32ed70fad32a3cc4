// Level catalogue: the resource names of every shipped level, per theme, in menu order.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace levelgen {

// The index is the level's position: 0 is written as L01_01_LB41_level.txt and listed as 1-1.
// PlanLevel builds its random generator from the name, so renaming a level also changes its
// content. The stated size must match the list: too few names would still compile and leave empty
// ones at the end.
inline constexpr std::array<std::string_view, 45> kThemeNames0 = {
    "L01_01_LB41", "L01_02_LB42", "L01_03_LB39", "L01_04_LB40", "L01_05_LB38", "L01_06_LB16", "L01_07_LB11",
    "L01_08_LB14", "L01_09_LB17", "L01_10_LB12", "L01_11_LB15", "L01_12_LB06", "L01_13_LB31", "L01_14_QB07",
    "L01_15_LB35", "L01_16_QB12", "L01_17_LB34", "L01_18_LB01", "L01_19_LB22", "L01_20_LB02", "L01_21_LB07",
    "L01_22_LB18", "L01_23_LB28", "L01_24_LB13", "L01_25_LB05", "L01_26_CB08", "L01_27_QB08", "L01_28_LB04",
    "L01_29_LB03", "L01_30_LB33", "L11_01_YB10", "L11_02_YB11", "L11_03_LB44", "L11_04_LB10", "L11_05_YB12",
    "L11_06_YB01", "L11_07_LB07", "L11_08_YB09", "L11_09_YB13", "L11_10_LB30", "L11_11_YB14", "L11_12_YB16",
    "L11_13_YB02", "L11_14_LB31", "L11_15_LB43",
};

// PlanLevel starts a second block at position 30, so order and length shape the difficulty. Here
// the tile target climbs to about 880 at position 29, falls back to about 44 at position 30, and
// the last level, 59, aims for 1800 to 1990 tiles. Inserting a name shifts all levels after it.
inline constexpr std::array<std::string_view, 60> kThemeNames1 = {
    "L02_01_QB45", "L02_02_QB46", "L02_03_QB44", "L02_04_QB43", "L02_05_QB42", "L02_06_CB03", "L02_07_LB26",
    "L02_08_QB31", "L02_09_QB19", "L02_10_CB05", "L02_11_CB02", "L02_12_QB18", "L02_13_QB24", "L02_14_QB21",
    "L02_15_LB24", "L02_16_QB20", "L02_17_QB26", "L02_18_CB13", "L02_19_QB23", "L02_20_QB30", "L02_21_QB27",
    "L02_22_QB32", "L02_23_QB28", "L02_24_QB22", "L02_25_QB33", "L02_26_QB35", "L02_27_CB04", "L02_28_CB01",
    "L02_29_CB10", "L02_30_QB25", "L12_01_LB48", "L12_02_YB51", "L12_03_YB59", "L12_04_LB24", "L12_05_YB22",
    "L12_06_LB13", "L12_07_YB52", "L12_08_LB26", "L12_09_YB43", "L12_10_YB61", "L12_11_LB03", "L12_12_YB27",
    "L12_13_YB17", "L12_14_LB02", "L12_15_YB60", "L12_16_YB69", "L12_17_YB24", "L12_18_LB47", "L12_19_YB28",
    "L12_20_LB25", "L12_21_YB04", "L12_22_YB23", "L12_23_YB45", "L12_24_LB01", "L12_25_YB03", "L12_26_YB42",
    "L12_27_LB33", "L12_28_YB64", "L12_29_YB18", "L12_30_YB44",
};

// Endings are not unique: LB42 closes both L13_01_LB42 here and L01_02_LB42 in theme 0. Only the
// whole name identifies a level.
inline constexpr std::array<std::string_view, 60> kThemeNames2 = {
    "L03_01_TB25", "L03_02_TB26", "L03_03_TB23", "L03_04_TB27", "L03_05_TB24", "L03_06_TB10", "L03_07_LB30",
    "L03_08_TB01", "L03_09_TB05", "L03_10_TB16", "L03_11_TB20", "L03_12_TB14", "L03_13_LB21", "L03_14_TB04",
    "L03_15_TB02", "L03_16_TB13", "L03_17_TB07", "L03_18_TB19", "L03_19_TB18", "L03_20_TB21", "L03_21_TB06",
    "L03_22_QB10", "L03_23_QB01", "L03_24_QB38", "L03_25_LB10", "L03_26_TB22", "L03_27_TB08", "L03_28_TB15",
    "L03_29_TB12", "L03_30_TB03", "L13_01_LB42", "L13_02_YB33", "L13_03_YB35", "L13_04_YB54", "L13_05_YB25",
    "L13_06_LB41", "L13_07_LB35", "L13_08_LB28", "L13_09_YB38", "L13_10_LB16", "L13_11_YB05", "L13_12_YB56",
    "L13_13_LB15", "L13_14_LB27", "L13_15_YB55", "L13_16_LB39", "L13_17_LB32", "L13_18_YB57", "L13_19_YB36",
    "L13_20_YB06", "L13_21_YB58", "L13_22_LB05", "L13_23_YB46", "L13_24_YB67", "L13_25_LB14", "L13_26_LB50",
    "L13_27_YB32", "L13_28_YB37", "L13_29_YB34", "L13_30_YB39",
};

inline constexpr std::array<std::string_view, 60> kThemeNames3 = {
    "L04_01_CB32", "L04_02_CB34", "L04_03_CB31", "L04_04_CB33", "L04_05_CB35", "L04_06_QB14", "L04_07_QB13",
    "L04_08_QB06", "L04_09_LB20", "L04_10_QB16", "L04_11_CB17", "L04_12_LB36", "L04_13_QB03", "L04_14_CB11",
    "L04_15_CB15", "L04_16_CB28", "L04_17_CB27", "L04_18_CB18", "L04_19_QB05", "L04_20_CB30", "L04_21_QB09",
    "L04_22_CB22", "L04_23_CB26", "L04_24_CB21", "L04_25_CB29", "L04_26_LB09", "L04_27_CB07", "L04_28_CB06",
    "L04_29_CB19", "L04_30_CB20", "L14_01_YB29", "L14_02_YB53", "L14_03_LB23", "L14_04_YB08", "L14_05_YB41",
    "L14_06_YB63", "L14_07_YB40", "L14_08_YB26", "L14_09_LB46", "L14_10_YB50", "L14_11_YB07", "L14_12_YB68",
    "L14_13_YB31", "L14_14_YB19", "L14_15_LB29", "L14_16_YB49", "L14_17_YB70", "L14_18_LB45", "L14_19_LB19",
    "L14_20_YB30", "L14_21_YB66", "L14_22_YB48", "L14_23_YB21", "L14_24_YB20", "L14_25_LB36", "L14_26_YB62",
    "L14_27_YB65", "L14_28_LB37", "L14_29_LB09", "L14_30_YB47",
};

// WriteAllLevels loops up to this count. Raising it without a new case in ThemeNames would write
// theme 3's names again under the next theme's folder.
inline constexpr int kThemeCount = 4;

// The span points into the constant arrays, so nothing is copied and it stays valid for the whole
// run. Lengths differ, 45 names for theme 0 and 60 for the others, so callers must take the bound
// from size(); indexing a span is not checked.
inline std::span<const std::string_view> ThemeNames(int theme) {
    switch (theme) {
        case 0:
            return kThemeNames0;
        case 1:
            return kThemeNames1;
        case 2:
            return kThemeNames2;
        default:
            // Negative and too large themes end up here as well, the same fallback to theme 3 that
            // BoardCheck::Build applies.
            return kThemeNames3;
    }
}

}  // namespace levelgen
