/*
 * Prepares a board on a reset engine with a fixed random seed, and gives tests the means to feed
 * it and read it. Level texts reach the board through resource overlays, so they must be in place
 * before a game is started; after that, tests step frames, send touches and read tile names back.
 * TearDown removes the overlays and the temporary folder.
 */
#include "tests/board/BoardTestSupport.h"

#include <filesystem>
#include <fstream>

#include "board/BoardScene.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "scenes/BoardTemplates.h"
#include "state/GameState.h"

namespace tessera::test {

std::string BoardFixtureDir(const std::string& name) {
    return std::string(TESSERA_TEST_FIXTURES) + "/board/" + name;
}

void BoardTest::SetUp() {
    Engine::Reset();
    Resources::ClearOverlays();
    RegisterBoardTemplates();
    Game().Reset();
    Random::Seed(12345);
    Log::SetCapture(true);
    Log::ClearCaptured();
    // Built last, so the scene starts from registered templates, a reset game state and the fixed
    // seed.
    board = BuildBoardScene();
}

void BoardTest::TearDown() {
    Resources::ClearOverlays();
    Log::SetCapture(false);
    if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
}

void BoardTest::UseFixture(const std::string& name) {
    Resources::AddOverlay(BoardFixtureDir(name));
}

void BoardTest::WriteLevel(int level, const std::string& levelText, const std::string& shapeText) {
    namespace fs = std::filesystem;
    // The folder and its overlay are set up on the first call only; later calls in the same test
    // just replace or add text files.
    if (tempDir.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        tempDir =
            (fs::temp_directory_path() / ("tessera-board-" + std::string(info->test_suite_name()) + "-" + info->name()))
                .string();
        for (char& c : tempDir)
            if (c == '*') c = '_';
        fs::remove_all(tempDir);
        Resources::AddOverlay(tempDir);
    }
    const std::string& n = TableName::ListForTheme(0)[size_t(level)];
    fs::create_directories(tempDir + "/LevelTab/Themes0/Level");
    fs::create_directories(tempDir + "/LevelTab/Themes0/Shape");
    std::ofstream(tempDir + "/LevelTab/Themes0/Level/" + n + "_level.txt") << levelText;
    std::ofstream(tempDir + "/LevelTab/Themes0/Shape/" + n + "_shape.txt") << shapeText;
}

void BoardTest::BuildWithFaces(int rel, const std::string& faces) {
    // Tiles past the end of the string count as removed. Tile index 0 is not used, so faces[0]
    // goes to tile 1.
    for (char& c : Game().board.existence) c = '0';
    for (size_t i = 0; i < faces.size(); ++i) Game().board.existence[i + 1] = faces[i];
    board->ContinueSavedGame(rel);
}

void BoardTest::Run(float seconds) {
    // Adding a half rounds to the nearest frame; without it 10 / 60 s could truncate to 9 frames.
    int n = int(seconds * 60.0f + 0.5f);
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
}

void BoardTest::Touch(const std::string& name) {
    board->gameObject()->SendMessage("SeledObject", name);
}

std::string BoardTest::NameOf(int tileIdx) const {
    GameObject* t = board->TileObject(tileIdx);
    return t ? t->name : std::string();
}

std::string BoardTest::NameAtCell(int x, int y, int z) const {
    return NameOf(board->Grid().Index(x, y, z));
}

std::string BoardTest::FacePathAt(int tileIdx, int slot) const {
    GameObject* t = board->TileObject(tileIdx);
    if (!t) return "<no tile>";
    auto* r = t->GetComponent<MeshRenderer>();
    if (!r || int(r->materials.size()) <= slot || !r->materials[size_t(slot)]) return "<empty>";
    return r->materials[size_t(slot)]->name;
}

}  // namespace tessera::test
