// Board costs: building a large level, a frame while every tile flies in, the pair search and a full reshuffle.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/TableName.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "scenes/BoardTemplates.h"
#include "state/GameState.h"
#include "tests/board/LevelTextGen.h"

namespace tessera {
namespace {

// Level 0 of theme 0 in a temporary folder in front of the resources.
void UseGeneratedLevel(const std::vector<int>& sizes) {
    namespace fs = std::filesystem;
    static std::string dir;
    if (dir.empty()) {
        dir = (fs::temp_directory_path() / "tessera-board-bench").string();
        Resources::AddOverlay(dir);
    }
    std::string level, shapes;
    test::BlockLevel(sizes.data(), int(sizes.size()), level, shapes);
    const std::string& n = TableName::NameLevelbuf0[0];
    fs::create_directories(dir + "/LevelTab/Themes0/Level");
    fs::create_directories(dir + "/LevelTab/Themes0/Shape");
    std::ofstream(dir + "/LevelTab/Themes0/Level/" + n + "_level.txt") << level;
    std::ofstream(dir + "/LevelTab/Themes0/Shape/" + n + "_shape.txt") << shapes;
    Resources::ClearCache();
}

MakeCube* FreshBoard() {
    Engine::Reset();
    RegisterBoardTemplates();
    Game().Reset();
    Random::Seed(99);
    return BuildBoardScene();
}

const std::vector<int> kLarge = {200, 200, 200, 200, 200, 198, 198, 198, 198, 198};  // 1,990 tiles

void BM_BuildLargeLevel(benchmark::State& state) {
    UseGeneratedLevel(kLarge);
    for (auto _ : state) {
        state.PauseTiming();
        MakeCube* board = FreshBoard();
        state.ResumeTiming();
        board->StartNewGame(0);
        benchmark::DoNotOptimize(Game().board.tilesLeft);
    }
    if (Game().board.tilesLeft != 1990) state.SkipWithError("unexpected tile count");
}
BENCHMARK(BM_BuildLargeLevel)->Unit(benchmark::kMillisecond);

// A whole engine frame (board cycle and 1,990 path followers) while the tiles fly in.
void BM_FrameWhileFlyingIn(benchmark::State& state) {
    UseGeneratedLevel(kLarge);
    MakeCube* board = nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (!board || frame >= 90) {
            state.PauseTiming();
            board = FreshBoard();
            board->StartNewGame(0);
            for (int i = 0; i < 15; ++i) Engine::Get().Frame(1.0f / 60.0f);  // past the first delays
            frame = 0;
            state.ResumeTiming();
        }
        Engine::Get().Frame(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_FrameWhileFlyingIn)->Unit(benchmark::kMicrosecond);

MakeCube* PlayableShape272() {
    UseGeneratedLevel({272});
    MakeCube* board = FreshBoard();
    board->StartNewGame(0);
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60.0f);
    return board;
}

void BM_PairSearch272(benchmark::State& state) {
    MakeCube* board = PlayableShape272();
    if (board->CurrentShapeTileCount() != 272) state.SkipWithError("shape tile list is not 272 long");
    for (auto _ : state) benchmark::DoNotOptimize(board->CountPairs());
}
BENCHMARK(BM_PairSearch272)->Unit(benchmark::kMicrosecond);

// What an automatic reshuffle costs when all 20 attempts run: redistribution, new looks and a search each time.
void BM_Reshuffle20Attempts272(benchmark::State& state) {
    MakeCube* board = PlayableShape272();
    for (auto _ : state)
        for (int attempt = 0; attempt < 20; ++attempt) {
            board->RandomStartup();
            benchmark::DoNotOptimize(board->CountPairs());
        }
}
BENCHMARK(BM_Reshuffle20Attempts272)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
