/*
 * Exercises the text form of tile names in both directions: fields to text and back, then a table
 * of hand-written names with the values or refusal expected. The tests share no state.
 */
#include <gtest/gtest.h>

#include "board/TileName.h"

namespace tessera::testing {
namespace {

TEST(TileName, FormatsAndReadsBackEveryField) {
    TileName t{12, 2569, 55, 119, 59, 0};
    EXPECT_EQ(t.Format(), "MJ:12:2569:55:119:59:0");
    TileName back;
    ASSERT_TRUE(TileName::Parse(t.Format(), back));
    EXPECT_EQ(back.Format(), t.Format());
}

TEST(TileName, ReadsTheSevenPartsOfAnyNameAndRefusesShorterOnes) {
    struct Case {
        const char* name;
        bool parsed;
        int shape, index, z;
    };
    // An empty part reads as 0, and an eighth part is ignored: MJ:3:1:1:1:1:1:9 still gives z 1.
    // MJ:1:2:3:4:5 has six parts with the prefix and is refused. 4294967297 is 2^32 + 1, so it
    // wraps to 1.
    for (Case c : {Case{"MJ:12:5:3:4:0:2", true, 12, 5, 2}, Case{"MJ:12", false, 0, 0, 0},
                   Case{"MJ:1:2:3:4:5", false, 0, 0, 0}, Case{"MJ::1:1:1:1:1", true, 0, 1, 1},
                   Case{"MJ:3:1:1:1:1:1:9", true, 3, 1, 1}, Case{"Deaded12", false, 0, 0, 0},
                   // Overlong numbers wrap instead of overflowing.
                   Case{"MJ:4294967297:0:0:0:0:0", true, 1, 0, 0}}) {
        TileName t;
        EXPECT_EQ(TileName::Parse(c.name, t), c.parsed) << c.name;
        if (!c.parsed) continue;
        EXPECT_EQ(t.shape, c.shape) << c.name;
        EXPECT_EQ(t.index, c.index) << c.name;
        EXPECT_EQ(t.z, c.z) << c.name;
    }
    EXPECT_TRUE(TileName::IsTile("MJ:1:2:3:4:5:6"));
    EXPECT_FALSE(TileName::IsTile("Deaded7"));
    EXPECT_FALSE(TileName::IsTile("M"));
}

}  // namespace
}  // namespace tessera::testing
