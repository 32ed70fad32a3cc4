// A stored slot, as a damaged or hand-edited settings file could hold it, read by the slot listing and restored
// onto the board the way continuing a game does (also when the game would refuse it); then saved again. Input: lines
// "Key kind value" for the keys of slot 0 ("RecordSelLevel i 14", "RecordLastTime f 83.5", "RecordProgressVal s
// 0AA..."); kind i, f or s.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/SavedGame.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "scenes/Game.h"
#include "settings/Progress.h"
#include "state/GameState.h"
#include "tests/fuzz/FuzzBoard.h"

using namespace tessera;

namespace {
void StoreLine(SettingsStore& store, std::string_view line) {
    size_t a = line.find(' ');
    if (a == std::string_view::npos || a + 2 > line.size()) return;
    std::string key = std::string(line.substr(0, a)) + "0";
    if (line.substr(0, a) == "RecordLastCheck") key.pop_back();
    char kind = line[a + 1];
    std::string_view value = a + 3 <= line.size() ? line.substr(a + 3) : std::string_view();
    if (kind == 'i') {
        int v = 0;
        std::from_chars(value.data(), value.data() + value.size(), v);
        store.SetInt(key, v);
    } else if (kind == 'f') {
        float v = 0;
        std::from_chars(value.data(), value.data() + value.size(), v);
        store.SetFloat(key, v);
    } else if (kind == 's') {
        store.SetString(key, std::string(value));
    }
}

using fuzz::EndOfInput;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Level errors and missing templates are logged; the sanitizers write to the descriptor itself.
    std::cerr.rdbuf(nullptr);
    RegisterGame();
    // Between inputs the scene is emptied; a fresh engine would build every template again.
    SceneRegistry::Register("FuzzEmpty", [] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    Engine::Get().LoadSceneNow("FuzzEmpty");
    Engine::Get().SetSettings(std::make_unique<MemorySettings>());
    Game().Reset();
    Random::Seed(1);
    SettingsStore& store = Engine::Get().settings();
    for (size_t start = 0; start <= in.size();) {
        size_t end = in.find('\n', start);
        if (end == std::string_view::npos) end = in.size();
        StoreLine(store, in.substr(start, end - start));
        start = end + 1;
    }

    ProgressSlot listed = Progress::ReadSlotListing(store, 0, MenuScript::DefMaxLevel);
    if (!listed.InUse()) return EndOfInput();
    // What --continue checks before it starts; then the restore itself, also of a slot the game would refuse, so
    // that the board is shown to survive any marker.
    if (listed.Damage.empty()) (void)SavedBoardMismatch(listed.SelThemes, listed.SelLevel, listed.ProgressVal);
    Engine::Get().LoadSceneNow("FuzzEmpty");
    Game().choice.slot = 0;
    Game().choice.theme = listed.SelThemes;
    Game().choice.level = listed.SelLevel;
    Game().choice.continueSlot = true;
    MakeCube* board = BuildBoardScene();
    float restoredTime = 0;
    if (RestoreRunningGame(store, Game().board.existence, restoredTime)) Game().play.runTime = restoredTime;
    board->ContinueSavedGame(Game().choice.level);
    // As for a level: the board's start steps up to the start shape and its pair search, without engine frames.
    for (int step = 0; step < 4; ++step) board->BoardCycle(0.25f);
    SaveRunningGame(store, Game().board.existence);
    return EndOfInput();
}
