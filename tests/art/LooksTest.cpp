/*
 * Checks the materials behind the tile looks, the scenery paints and the sky. LookFromNumber turns
 * a board number into a TileLook, MakeLookMaterial and MakeBodyMaterial build materials for it,
 * and LoadCellMaterial must reach matching results from a path that spells out the look and the
 * picture. The tests compare brightness and named parameters, not rendered images. They load real
 * pictures, so the game's resources must be available.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "scenes/art/Looks.h"

using namespace tessera;
using namespace tessera::art;

namespace {
// A missing key reads as 0, so a check for 0 passes both for a stored 0 and for a parameter that
// was never set. find is needed because operator[] does not work on a const map.
float Param(const Material& m, const char* key) {
    auto it = m.params.find(key);
    return it == m.params.end() ? 0.0f : it->second;
}
}  // namespace

TEST(ArtLooks, LookNumbersFollowTheBoardsValues) {
    // 0, 1 and -2 each have a look of their own; -1 and 7 give Hint just as 2 does.
    const std::pair<int, TileLook> cases[] = {{0, TileLook::Normal}, {1, TileLook::Mask},  {2, TileLook::Hint},
                                              {-2, TileLook::Blank}, {-1, TileLook::Hint}, {7, TileLook::Hint}};
    for (auto [number, look] : cases) EXPECT_EQ(LookFromNumber(number), look) << number;
}

// A player must tell the looks apart without relying on hue: each step is clearly brighter than the one before.
TEST(ArtLooks, LooksAreOrderedByBrightnessWithClearSteps) {
    // All the looks share one face picture, so a difference in brightness comes from the look
    // alone.
    auto face = Resources::LoadTexture("Mahjong/mjpng_c3");
    const float blank = LookBrightness(*MakeLookMaterial(TileLook::Blank, face));
    const float normal = LookBrightness(*MakeLookMaterial(TileLook::Normal, face));
    const float hint = LookBrightness(*MakeLookMaterial(TileLook::Hint, face));
    const float mask = LookBrightness(*MakeLookMaterial(TileLook::Mask, face));
    // The steps add up, so pairs that are not compared directly are covered too: mask ends more
    // than 0.15 + 0.15 = 0.30 above normal.
    EXPECT_GT(normal, blank + 0.08f);
    EXPECT_GT(hint, normal + 0.15f);
    EXPECT_GT(mask, hint + 0.15f);
    // The body keeps the same order, so a tile reads as selected from any side.
    const float bodyNormal = LookBrightness(*MakeBodyMaterial(TileLook::Normal));
    EXPECT_GT(LookBrightness(*MakeBodyMaterial(TileLook::Hint)), bodyNormal + 0.15f);
    // Between hint and mask the body only has to be brighter; no minimum step is asked for here.
    EXPECT_GT(LookBrightness(*MakeBodyMaterial(TileLook::Mask)), LookBrightness(*MakeBodyMaterial(TileLook::Hint)));
}

TEST(ArtLooks, SelectedGlowsWarmAndHintGlowsCool) {
    auto face = Resources::LoadTexture("Mahjong/mjpng_c3");
    auto mask = MakeLookMaterial(TileLook::Mask, face);
    auto hint = MakeLookMaterial(TileLook::Hint, face);
    // The gap of 0.3 between red and blue makes the tint itself distinct, in addition to the steps
    // in brightness.
    EXPECT_GT(Param(*mask, kParamGlowR), Param(*mask, kParamGlowB) + 0.3f);
    EXPECT_GT(Param(*hint, kParamGlowB), Param(*hint, kParamGlowR) + 0.3f);
    EXPECT_EQ(Param(*MakeLookMaterial(TileLook::Normal, face), kParamGlow), 0.0f);
    EXPECT_EQ(mask->texture, face);
}

TEST(ArtLooks, CellMaterialPathsGiveTheirLookAndPicture) {
    struct Case {
        const char* path;
        TileLook look;
        const char* texture;
        bool glossy;
    };
    // The picture mjpng_xx is the exception: it is expected to give the body material, and under
    // Normal its look is Blank. Of these rows only the Fruit one is glossy.
    const Case cases[] = {
        {"Cells/Materials/Normal/Mahjong/mjpng_ee", TileLook::Normal, "Mahjong/mjpng_ee", false},
        {"Cells/Materials/Hint/PlantB/plmat_25", TileLook::Hint, "PlantB/plmat_25", false},
        {"Cells/Materials/Mask/Fruit/frpng_34", TileLook::Mask, "Fruit/frpng_34", true},
        {"Cells/Materials/Mask/Mahjong/mjpng_xx", TileLook::Mask, "Mahjong/mjpng_xx", false},
        {"Cells/Materials/Normal/Mahjong/mjpng_xx", TileLook::Blank, "Mahjong/mjpng_xx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto m = LoadCellMaterial(c.path);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->texture);
        EXPECT_EQ(m->texture->path, c.texture);
        auto expected = std::string(c.texture) == "Mahjong/mjpng_xx" ? MakeBodyMaterial(c.look)
                                                                     : MakeLookMaterial(c.look, m->texture, c.glossy);
        EXPECT_FLOAT_EQ(LookBrightness(*m), LookBrightness(*expected));
        EXPECT_FLOAT_EQ(Param(*m, kParamGloss), Param(*expected, kParamGloss));
    }
    // Equal gloss in the loop would also hold if gloss were the same everywhere, so a Fruit tile
    // is compared with a PlantB tile here.
    EXPECT_GT(Param(*LoadCellMaterial("Cells/Materials/Normal/Fruit/frpng_01"), kParamGloss),
              Param(*LoadCellMaterial("Cells/Materials/Normal/PlantB/plmat_01"), kParamGloss));
}

TEST(ArtLooks, BadCellPathsGiveNothingAndMissingPicturesShowTheUnknownFace) {
    // Capture must be on before the load whose message is looked up, and it is switched off again
    // so that it does not carry over to later tests.
    Log::SetCapture(true);
    // A valid path is the prefix, a known look, one folder and one picture name. A missing part,
    // the look Glow, a ".." step, an extra level or another prefix each give nothing.
    for (const char* bad : {"Cells/Materials/", "Cells/Materials/Glow/Mahjong/mjpng_ee", "Cells/Materials/Normal/",
                            "Cells/Materials/Normal/Mahjong/", "Cells/Materials/Normal/../Mahjong/mjpng_ee",
                            "Cells/Materials/Normal/Mahjong/a/b", "Other/Mahjong/mjpng_ee"})
        EXPECT_FALSE(LoadCellMaterial(bad)) << bad;
    // This path is well formed and only its picture is missing, so a material still comes back,
    // with a replacement picture, and the name is logged.
    auto unknown = LoadCellMaterial("Cells/Materials/Hint/Mahjong/mjpng_zz");
    ASSERT_TRUE(unknown);
    ASSERT_TRUE(unknown->texture);
    EXPECT_EQ(unknown->texture->path, "Faces/unknown_face");
    EXPECT_TRUE(Log::Contains("mjpng_zz"));
    Log::SetCapture(false);
}

TEST(ArtLooks, EveryPaintAndSkyExists) {
    // The loop relies on the paints being numbered from 0 without gaps, with Count after the last.
    for (int p = 0; p < int(Paint::Count); ++p) EXPECT_TRUE(PaintMaterial(Paint(p))) << p;
    for (int theme = 0; theme < 4; ++theme) {
        auto sky = SkyMaterial(theme);
        ASSERT_TRUE(sky);
        EXPECT_TRUE(sky->texture) << "sky picture of theme " << theme;
        EXPECT_EQ(Param(*sky, kParamUnlit), 1.0f);
    }
    // Theme 9 lies outside 0 to 3 and must give the same sky as theme 0.
    EXPECT_EQ(SkyMaterial(9), SkyMaterial(0));
}

// Every face picture a tile can ask for, in every look, resolves to its own picture rather than the unknown face.
TEST(ArtLooks, EveryFacePictureResolvesInEveryLook) {
    std::vector<std::string> pictures;
    for (const char* suit : {"w", "c", "t"})
        for (int n = 1; n <= 9; ++n) pictures.push_back("Mahjong/mjpng_" + std::string(suit) + std::to_string(n));
    for (const char* honour : {"ee", "ss", "ww", "nn", "cc", "ff", "bb"})
        pictures.push_back(std::string("Mahjong/mjpng_") + honour);
    // 7 becomes "07" and 12 stays "12", as the fruit and plant names carry two digits.
    auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (int n = 1; n <= 40; ++n) pictures.push_back("Fruit/frpng_" + twoDigits(n));
    for (int n = 1; n <= 36; ++n)
        if (n != 24 && n != 33) pictures.push_back("PlantB/plmat_" + twoDigits(n));
    // 27 suit tiles and 7 honours make 34, then come 40 fruits and 36 plants less the two left
    // out, 108 in all. Without this check a slip in the loops above would shrink the test
    // unnoticed.
    ASSERT_EQ(pictures.size(), 34u + 40u + 34u);
    for (const char* look : {"Normal", "Mask", "Hint"})
        for (const auto& picture : pictures) {
            std::string path = std::string(kCellMaterialPrefix) + look + "/" + picture;
            auto m = LoadCellMaterial(path);
            ASSERT_TRUE(m) << path;
            ASSERT_TRUE(m->texture) << path;
            EXPECT_EQ(m->texture->path, picture);
            // The path could be right on a texture without content, so the width is checked as
            // well.
            EXPECT_GT(m->texture->width, 0) << path;
        }
}
