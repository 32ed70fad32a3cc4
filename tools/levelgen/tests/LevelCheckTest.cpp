/*
 * Pins down how level and shape texts are read and which mistakes are reported. Small helpers
 * assemble level texts from a header, shape records and an end record, and the tests pass them
 * with a pattern text to CheckLevelTexts or call the single readers directly. Breaks make a level
 * fail, while warnings leave it valid, so the tests look at the two lists separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelCheck.h"

namespace levelgen {
namespace {

// Eight header fields, then records of twelve. Header and records end in a comma so that they can
// be joined directly; the end record has none because it closes the text.
const std::string kHeader = "0,0,0,0,0,0,0,0,";
const std::string kEnd = "9,0,0,0,0,0,0,0,0,0,0,0";

std::string ShapeRecord(int pattern, int x, int y, int z) {
    return "1,0," + std::to_string(pattern) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(z) + ",0,0,0,0,0,0,";
}

std::string OneShape(int x = 55, int y = 1, int z = 55) {
    return kHeader + ShapeRecord(0, x, y, z) + kEnd;
}

// Matches part of a message and accepts other breaks beside it, since one faulty text may cause
// several.
bool HasBreak(const LevelCheck& lc, const std::string& text) {
    for (const auto& b : lc.breaks)
        if (b.find(text) != std::string::npos) return true;
    return false;
}

// The separator also follows the last copy, so callers append the final row or the closing "z"
// directly.
std::string Repeat(const std::string& row, int n, const std::string& sep = "-") {
    std::string s;
    for (int i = 0; i < n; ++i) s += row + sep;
    return s;
}

// Lets a text stop right after a complete record, with no empty field behind it. The string must
// not be empty.
std::string WithoutLastComma(std::string s) {
    s.pop_back();
    return s;
}

TEST(LevelCheck, WorkedExampleBuildsSixTilesInOrder) {
    const LevelCheck lc = CheckLevelTexts(OneShape(), "##-##/aa-z", 0, "example");
    ASSERT_TRUE(lc.Ok()) << lc.breaks.front();
    ASSERT_EQ(lc.shapes.size(), 1u);
    const ShapeCheck& s = lc.shapes[0];
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.depth, 2);
    EXPECT_EQ(s.breaks, 1);
    EXPECT_EQ(s.dealt, 6);
    EXPECT_EQ(s.built, 6);
    // The order is compared too: z runs outermost, then y, then x, so both layers of the first row
    // come before the second row.
    const std::vector<std::array<int, 3>> expected = {{10, 1, 10}, {11, 1, 10}, {10, 2, 10},
                                                      {11, 2, 10}, {10, 1, 11}, {11, 1, 11}};
    EXPECT_EQ(s.cells, expected);
    EXPECT_EQ(lc.tiles, 6);
}

TEST(LevelCheck, PatternLayoutOfWorkedExample) {
    // "-" ends a row, "/" ends a layer and "z" ends the pattern. At takes x, layer, row, and the
    // first character of a row lands at the highest x.
    const PatternLayout lay = LayOutPattern("##-##/aa-z");
    // Layer 0: "#" at (x, row) = (1,0), (0,0), (1,1), (0,1); layer 1: "a" at (1,0), (0,0).
    EXPECT_EQ(lay.At(1, 0, 0), '#');
    EXPECT_EQ(lay.At(0, 0, 0), '#');
    EXPECT_EQ(lay.At(1, 0, 1), '#');
    EXPECT_EQ(lay.At(0, 0, 1), '#');
    EXPECT_EQ(lay.At(1, 1, 0), 'a');
    EXPECT_EQ(lay.At(0, 1, 0), 'a');
    EXPECT_EQ(lay.At(0, 1, 1), 0);
    EXPECT_EQ(lay.tilesWritten, 6);
}

TEST(LevelCheck, ReadersOfNumbersAndTexts) {
    // A leading zero does not switch to octal, and an empty field reads as 0.
    EXPECT_EQ(Str2Int("081"), 81);
    EXPECT_EQ(Str2Int(""), 0);
    EXPECT_EQ(Str2Int("4294967297"), 1);  // wraps instead of overflowing
    // Each piece gets its "z" back, including the empty rest after the last one, so two of them
    // give three patterns.
    EXPECT_EQ(CutPatterns("##-##/aa-zz"), (std::vector<std::string>{"##-##/aa-z", "z", "z"}));
    EXPECT_EQ(CleanLevelText("'1', \"2\"+\r\n\t=3"), "1,23");
    EXPECT_EQ(CleanShapeText("#,#\n-z"), "##-z");

    // The "x" adds to the width but takes up no cell: the two tiles fill x = 2 and x = 1, and x =
    // 0 stays empty.
    const PatternLayout withX = LayOutPattern("#x#-z");
    EXPECT_EQ(withX.width, 3);  // the width counts every character of the first row
    EXPECT_EQ(withX.At(2, 0, 0), '#');
    EXPECT_EQ(withX.At(1, 0, 0), '#');
    EXPECT_EQ(withX.At(0, 0, 0), 0);

    // After "A:" come three rotations of three digits and three offsets of two digits, stored with
    // 50 subtracted: 090 000 000 gives 90, 0, 0 and 50 50 46 gives 0, 0, -4.
    const PatternLayout item = LayOutPattern("A:090000000505046-##-##/z");
    ASSERT_EQ(item.items.size(), 1u);
    EXPECT_EQ(item.items[0].group, 1);
    EXPECT_EQ(item.items[0].rotation, (std::array<int, 3>{90, 0, 0}));
    EXPECT_EQ(item.items[0].offset, (std::array<int, 3>{0, 0, -4}));
}

TEST(LevelCheck, DecoratedTextReadsLikePlainText) {
    const std::string plain = OneShape();
    // Quotes, blanks, tabs, line ends and plus signs have to vanish before the fields are split.
    // Both calls use the same shape text, so any difference in cells comes from the level text.
    const std::string decorated =
        "'0', '0', '0', '0', '0', '0', '0', '0',\n"
        "  \"1\", \"0\", +0, 55, 1, 55, 0, 0, 0, 0, 0, 0,\r\n"
        "\t9,0,0,0,0,0,0,0,0,0,0,0\n";
    const std::string shape = "##-\n##/\naa-\naa/\nz\n";
    const LevelCheck a = CheckLevelTexts(plain, shape, 0, "a");
    const LevelCheck b = CheckLevelTexts(decorated, shape, 0, "b");
    ASSERT_TRUE(a.Ok());
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(a.shapes[0].cells, b.shapes[0].cells);
    EXPECT_EQ(a.tiles, 8);
}

// The message is a fragment expected in some break; what serves both as level name and as label
// when the case fails.
struct BreakCase {
    const char* what;
    std::string level;
    std::string shape;
    int theme;
    const char* message;
};

TEST(LevelCheck, ReportsEveryKindOfBreak) {
    // Twelve rows of twelve make 144 tiles in one layer. Two such layers give 288, over the 272 a
    // deal can cover, while width and depth stay at their limit of 12.
    const std::string full12 = Repeat("############", 11) + "############/";
    // Each text is meant to trip one rule, often by a single step: 13 columns or rows against 12,
    // 17 layers against 16. The short end record has 8 + 12 + 1 = 21 fields, and records are
    // numbered from 0, so the second one is reported as record 1.
    const std::vector<BreakCase> cases = {
        {"short end record", kHeader + ShapeRecord(0, 55, 1, 55) + "9", "##-##/z", 0, "only 21 fields"},
        {"record cut short", kHeader + ShapeRecord(0, 55, 1, 55) + "1,0,0,55", "##-##/z", 0, "record 1: only 4 of 12"},
        {"no end record", WithoutLastComma(kHeader + ShapeRecord(0, 55, 1, 55) + ShapeRecord(0, 75, 1, 55)), "##-##/z",
         0, "no end record"},
        {"odd count", OneShape(), "##-#./z", 0, "Count is Odd number  3"},
        {"pattern beyond the last", kHeader + ShapeRecord(3, 55, 1, 55) + kEnd, "##-##/z", 0,
         "beyond the last pattern"},
        {"row longer than the first", OneShape(), "##-###./z", 0, "longer than the first row"},
        {"letter beyond k", OneShape(), "ll-ll/z", 0, "item letter beyond k"},
        {"descriptor beyond K", OneShape(), "L:000000000505050-##-##/z", 0, "beyond K"},
        {"short descriptor", OneShape(), "A:0000-aa-aa/z", 0, "shorter than 17"},
        {"too wide", OneShape(), "#############-#############/z", 0, "Shape X too large 0 13"},
        {"too deep", OneShape(), Repeat("##", 12) + "##/z", 0, "Shape Y too large 0 13"},
        {"too many layers", OneShape(), Repeat("##-##", 17, "/") + "z", 0, "Shape Z too large 0 17"},
        // Seven rows and no layer break: the depth reads 0, so the last row falls outside the box.
        {"unmeasured rows", OneShape(), Repeat("##", 7) + "z", 0, "tiles built (12) differ from tiles dealt (14)"},
        {"overlay", kHeader + ShapeRecord(0, 55, 1, 55) + ShapeRecord(0, 55, 1, 55) + kEnd, "##-##/z", 0, "Overlay 1"},
        {"outside the grid", OneShape(40, 1, 55), "##-##/z", 0, "outside 1<=x<=118"},
        {"too many tiles for a deal", OneShape(), full12 + full12 + "z", 0, "above 272"},
        {"no shape", kHeader + kEnd + "," + kEnd, "##-##/z", 0, "Shape not fount"},
        {"rock without template", kHeader + ShapeRecord(0, 55, 1, 55) + "81,0,0,50,0,50,100,100,100,0,0,0," + kEnd,
         "##-##/z", 2, "names no template"},
        {"theme 0 index without entry",
         kHeader + ShapeRecord(0, 55, 1, 55) + "82,0,45,50,0,50,100,100,100,0,0,0," + kEnd, "##-##/z", 0,
         "has no entry"},
        {"tiles after an empty part", OneShape(), "##-##/--##-##/z", 0, "never read"},
    };
    for (const auto& c : cases) {
        const LevelCheck lc = CheckLevelTexts(c.level, c.shape, c.theme, c.what);
        EXPECT_TRUE(HasBreak(lc, c.message)) << c.what << ": expected \"" << c.message << "\", got "
                                             << (lc.breaks.empty() ? std::string("no break") : lc.breaks.front());
    }
}

TEST(LevelCheck, ShapesSideBySideAreReported) {
    // Two 2 x 2 patterns whose columns meet: the free-tile rule would read across them.
    const std::string level = kHeader + ShapeRecord(0, 55, 1, 55) + ShapeRecord(0, 57, 1, 55) + kEnd;
    // Touching shapes are legal, so Ok() has to stay true and the finding must appear among the
    // warnings.
    const LevelCheck lc = CheckLevelTexts(level, "##-##/z", 0, "touch");
    EXPECT_TRUE(lc.Ok());
    ASSERT_FALSE(lc.warnings.empty());
    EXPECT_NE(lc.warnings.front().find("touch"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
