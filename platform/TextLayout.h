#pragma once
// What a text takes on screen in the bundled font, measured from the font file itself (the same file the window
// draws with), so that layouts can be checked and texts fitted without a window.

#include <string>
#include <string_view>

namespace tessera {

// Width in pixels of one line of text at a font size of px pixels (advances rounded to whole pixels per glyph, as
// the hinted font draws them). Characters the font lacks count as its replacement box.
float TextWidth(std::string_view text, float px);
// Whether the bundled font has a glyph for every character of the text (spaces and line breaks included).
bool FontHasGlyphs(std::string_view text, std::u32string* missing = nullptr);

struct FittedText {
    std::string text;  // the text, or its start followed by "…"
    int px = 0;
};
// The text at px, or smaller (down to minPx) until it fits the box's width and height, or, when even minPx is too
// large, cut with an ellipsis to fit the width at minPx.
FittedText FitText(const std::string& text, int px, float boxWidth, float boxHeight, int minPx);
// Smallest size a fitted text is shrunk to.
int MinFittedPx(int px);

}  // namespace tessera
