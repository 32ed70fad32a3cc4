// Every shipped level played to its end by the headless player, under three seeds of the shared generator.
// Reshuffles are allowed; a level that still jams, or whose build reports a data error, fails.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "board/BoardPlayer.h"
#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/TableName.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "scenes/Game.h"
#include "state/GameState.h"

namespace tessera::test {
namespace {

struct ThemeSeed {
    int theme;
    uint32_t seed;
};

void PrintTo(const ThemeSeed& p, std::ostream* os) {
    *os << "theme " << p.theme << " seed " << p.seed;
}

constexpr uint32_t kSeeds[] = {1, 2, 3};

std::vector<ThemeSeed> AllThemeSeeds() {
    std::vector<ThemeSeed> out;
    for (int t = 0; t < 4; ++t)
        for (uint32_t s : kSeeds) out.push_back({t, s});
    return out;
}

// As fast as the rules let a player go: the second touch follows on the next frame and the player waits only for
// the board's own pauses (0.2 s after a match, 1 s before a reshuffle), which 30 frames a second keeps short.
constexpr BoardPlayOptions kFast{1.0f / 30.0f, 0.0f, 1800.0f};

class LevelsWinnable : public ::testing::TestWithParam<ThemeSeed> {};

TEST_P(LevelsWinnable, EveryLevelOfTheThemeCanBeFinished) {
    const auto [theme, seed] = GetParam();
    RegisterGame();
    int reshuffles = 0, unable = 0, plays = 0, tiles = 0;
    for (int rel = 0; rel < TableName::LevelCount(theme); ++rel) {
        const std::string name = TableName::ListForTheme(theme)[size_t(rel)];
        SCOPED_TRACE(name);
        Engine::Reset();
        Resources::ClearOverlays();
        Game().Reset();
        Game().choice.theme = theme;
        Random::Seed(seed * 1000u + uint32_t(rel));
        MakeCube* board = BuildBoardScene();
        board->StartNewGame(rel);
        const int built = Game().board.tilesLeft;
        ASSERT_GT(built, 0);
        BoardPlayResult res = PlayBoardToEnd(*board, kFast);
        EXPECT_TRUE(res.won) << res.stopReason << ", " << Game().board.tilesLeft << " of " << built << " tiles left";
        EXPECT_EQ(Game().boardErrors, "");
        reshuffles += res.reshuffles;
        unable += res.unablePairs;
        tiles += built;
        ++plays;
    }
    std::printf("theme %d seed %u: %d plays, %d tiles, %d automatic reshuffles, %d UnablePairFlag\n", theme, seed,
                plays, tiles, reshuffles, unable);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelsWinnable, ::testing::ValuesIn(AllThemeSeeds()),
                         [](const ::testing::TestParamInfo<ThemeSeed>& info) {
                             return "Theme" + std::to_string(info.param.theme) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace tessera::test
