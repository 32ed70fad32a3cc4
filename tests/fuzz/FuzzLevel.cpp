// A level text and its shape text, as a mod or a damaged install could give them, parsed and built on the board,
// then the board's start steps. Input: the level text, a NUL byte, the shape text.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string_view>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/TableName.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "scenes/Game.h"
#include "state/GameState.h"
#include "tests/fuzz/FuzzBoard.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace tessera;

namespace {
std::filesystem::path gLevelFile, gShapeFile;

using fuzz::EndOfInput;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Level errors and missing templates are logged; the sanitizers write to the descriptor itself.
    std::cerr.rdbuf(nullptr);
    RegisterGame();
    // Between inputs the scene is emptied; a fresh engine would build every template again.
    SceneRegistry::Register("FuzzEmpty", [] {});
    const std::filesystem::path root = fuzz::ScratchDir() / "resources";
    std::filesystem::create_directories(root / "LevelTab/Themes0/Level");
    std::filesystem::create_directories(root / "LevelTab/Themes0/Shape");
    const std::string& name = TableName::ListForTheme(0)[0];
    gLevelFile = root / "LevelTab/Themes0/Level" / (name + "_level.txt");
    gShapeFile = root / "LevelTab/Themes0/Shape" / (name + "_shape.txt");
    Resources::AddOverlay(root.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    size_t cut = in.find('\0');
    fuzz::WriteFile(gLevelFile, in.substr(0, cut));
    fuzz::WriteFile(gShapeFile, cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1));

    Engine::Get().LoadSceneNow("FuzzEmpty");
    Engine::Get().SetSettings(std::make_unique<MemorySettings>());
    Game().Reset();
    Random::Seed(size);
    MakeCube* board = BuildBoardScene();
    board->StartNewGame(0);
    // The board's start steps (shapes placed, the start shape chosen, the first pair search) without engine frames:
    // those would fly every tile in and walk the scene for canvases, none of it led by the level text.
    for (int step = 0; step < 4; ++step) board->BoardCycle(0.25f);
    return EndOfInput();
}
