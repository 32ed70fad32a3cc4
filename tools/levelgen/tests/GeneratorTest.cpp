/*
 * Plans every catalogue level afresh and holds it against the level checker, the committed text
 * files and the intended size limits. A change in planning or text output therefore fails here
 * until the files are written again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Catalogue.h"
#include "Generator.h"
#include "LevelCheck.h"

namespace levelgen {
namespace {

// Binary mode keeps line ends as stored, so the comparison is byte for byte. A file that cannot be
// opened yields an empty string and shows up as a mismatch.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Generator, EveryLevelIsCleanAndMatchesTheCommittedFiles) {
    const std::filesystem::path tab = std::filesystem::path(LEVELGEN_ASSETS_DIR) / "LevelTab";
    for (int t = 0; t < kThemeCount; ++t) {
        const auto names = ThemeNames(t);
        for (int pos = 0; pos < static_cast<int>(names.size()); ++pos) {
            const Level lv = PlanLevel(t, pos);
            const std::string lt = LevelText(lv), st = ShapeText(lv);
            const LevelCheck lc = CheckLevelTexts(lt, st, t, lv.name);
            // The message is built only on failure, when at least one of the two lists has an
            // entry, so front() is never called on an empty one.
            EXPECT_TRUE(lc.breaks.empty() && lc.warnings.empty())
                << lv.name << ": " << (lc.breaks.empty() ? lc.warnings.front() : lc.breaks.front());
            EXPECT_EQ(lc.tiles, lv.Tiles()) << lv.name;
            const std::filesystem::path dir = tab / ("Themes" + std::to_string(t));
            EXPECT_EQ(Slurp(dir / "Level" / (lv.name + "_level.txt")), lt)
                << lv.name << " is stale: rerun levelgen --out";
            EXPECT_EQ(Slurp(dir / "Shape" / (lv.name + "_shape.txt")), st)
                << lv.name << " is stale: rerun levelgen --out";
        }
    }
}

TEST(Generator, DifficultyCurveOpensSmallAndEndsNearCapacity) {
    for (int t = 0; t < kThemeCount; ++t) {
        const int count = static_cast<int>(ThemeNames(t).size());
        // Position 30 is held to the same limits as the opening level: one shape of 16 to 60
        // tiles.
        for (int first : {0, 30}) {
            const Level lv = PlanLevel(t, first);
            EXPECT_EQ(lv.shapes.size(), 1u) << lv.name;
            EXPECT_GE(lv.Tiles(), 16) << lv.name;
            EXPECT_LE(lv.Tiles(), 60) << lv.name;
        }
        const Level last = PlanLevel(t, count - 1);
        EXPECT_GE(last.Tiles(), 1800) << last.name;
        EXPECT_LE(last.Tiles(), kMaxLevelTiles) << last.name;
        EXPECT_GE(last.shapes.size(), 10u) << last.name;
    }
}

}  // namespace
}  // namespace levelgen
