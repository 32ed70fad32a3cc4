// Text measured from the bundled font: widths, glyph coverage, and fitting a text into a box.

#include <gtest/gtest.h>

#include "platform/TextLayout.h"

using namespace tessera;

namespace {

TEST(TextMetrics, WidthsComeFromTheFont) {
    // Proportional Latin, square Chinese: an "i" is narrower than an "M", a Chinese character is a full em.
    EXPECT_LT(TextWidth("i", 40), TextWidth("M", 40));
    EXPECT_NEAR(TextWidth("关", 40), 40, 1);
    // Twice the size, twice the width, but for each glyph's rounding to whole pixels.
    EXPECT_NEAR(TextWidth("Level 12", 80), 2 * TextWidth("Level 12", 40), 8);
    // The widest line of a text with line breaks.
    EXPECT_FLOAT_EQ(TextWidth("ab\nabcd", 30), TextWidth("abcd", 30));
    EXPECT_EQ(TextWidth("", 30), 0);
}

TEST(TextMetrics, GlyphCoverageNamesWhatIsMissing) {
    EXPECT_TRUE(FontHasGlyphs("Tessera 01:23(4)"));
    std::u32string missing;
    // A character no text of the game uses, so the subset leaves it out.
    EXPECT_FALSE(FontHasGlyphs("关龘", &missing));
    EXPECT_EQ(missing, U"龘");
}

TEST(TextFit, ShrinksThenCutsWithAnEllipsis) {
    const std::string text = "Level: 2147483648-2147483648";
    float natural = TextWidth(text, 40);
    // Fits as it is.
    FittedText same = FitText(text, 40, natural + 1, 50, 24);
    EXPECT_EQ(same.text, text);
    EXPECT_EQ(same.px, 40);
    // A little too wide: smaller, whole.
    FittedText smaller = FitText(text, 40, natural * 0.8f, 50, 24);
    EXPECT_EQ(smaller.text, text);
    EXPECT_LT(smaller.px, 40);
    EXPECT_LE(TextWidth(smaller.text, float(smaller.px)), natural * 0.8f);
    // Far too wide: the smallest size, cut.
    FittedText cut = FitText(text, 40, natural * 0.3f, 50, 24);
    EXPECT_EQ(cut.px, 24);
    EXPECT_LE(TextWidth(cut.text, 24), natural * 0.3f);
    EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "…");
    EXPECT_EQ(text.rfind(cut.text.substr(0, cut.text.size() - 3), 0), 0u);
    // Too low a box shrinks as well.
    EXPECT_LE(FitText("Tessera", 40, 1000, 30, 10).px, 30);
    // A cut never splits a character.
    FittedText zh = FitText("立体对对碰立体对对碰", 40, 130, 50, 40);
    EXPECT_EQ(zh.text, "立体…");
}

}  // namespace
