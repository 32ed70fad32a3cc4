// The game's own texts: both languages present, and every character of them in the bundled font.

#include <gtest/gtest.h>

#include <string>

#include "platform/TextLayout.h"
#include "state/GameState.h"
#include "state/Texts.h"

using namespace tessera;

namespace {

// Encodes code points as UTF-8 so that a failure message can print the missing characters. It
// writes one to three bytes, which covers code points below 0x10000: U+4E0B becomes E4 B8 8B.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(GameTexts, EveryTextHasBothLanguagesAndItsGlyphs) {
    for (const Words* w : Texts::All()) {
        SCOPED_TRACE(w->en);
        EXPECT_STRNE(w->en, "");
        EXPECT_STRNE(w->zh, "");
        // Equal forms mean that one language's text was put in both places.
        EXPECT_STRNE(w->en, w->zh);
        for (const char* form : {w->en, w->zh}) {
            std::u32string missing;
            EXPECT_TRUE(FontHasGlyphs(form, &missing)) << form << ": no glyph for " << Utf8(missing);
        }
    }
}

TEST(GameTexts, FormFollowsTheLanguageAndArgumentsFillTheirPlaces) {
    // The language is part of the shared game state, and Reset brings back English, which the
    // first check relies on.
    Game().Reset();
    EXPECT_STREQ(Texts::NextLevel.Get(), "Next");
    Game().chinese = true;
    EXPECT_STREQ(Texts::NextLevel.Get(), "下一关");
    Game().Reset();
    EXPECT_EQ(Texts::Format("{0} of {1} won", {"12", "45"}), "12 of 45 won");
    EXPECT_EQ(Texts::Format("已过 {0}/{1} 关", {"3"}), "已过 3/ 关");  // a missing argument leaves its place empty
    // Braces without a number between them, and a brace left open, come out as written.
    EXPECT_EQ(Texts::Format("{x} {", {"1"}), "{x} {");
}

}  // namespace
