/*
 * Plays a level's two texts on the real board without drawing and gathers what went wrong. Build
 * writes them to the staging folder under a catalogue name, lays that folder over the resources,
 * runs the board until it settles, then reads error messages, tile counts and layers from it.
 * Engine, overlays, game state and random numbers are global, so builds must run one after
 * another, and each sets them up afresh.
 */
#include "BoardCheck.h"

#include <fstream>
#include <set>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/TableName.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "scenes/Game.h"
#include "state/GameState.h"

namespace levelgen {
namespace fs = std::filesystem;
using tessera::MakeCube;

namespace {

// Long enough for the start steps and the first shape change, which add messages of their own.
constexpr int kStartFrames = 600;

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

// Only neighbouring repeats are folded: A, A, B gives "A (2 times)" and "B", while A, B, A stays
// three entries.
std::vector<std::string> SplitBoardMessages(const std::string& errorText) {
    // Most messages open with a line break; "Overlay r" does not and may follow another one directly.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < errorText.size(); ++i) {
        if (errorText[i] == '\n') {
            pieces.emplace_back();
            continue;
        }
        // The emptiness test stops a cut at the very start of a piece: "Overlay 3Overlay 4" is cut
        // once, at the second word.
        if (!pieces.back().empty() && errorText.compare(i, 8, "Overlay ") == 0) pieces.emplace_back();
        pieces.back().push_back(errorText[i]);
    }
    std::vector<std::string> out;
    std::string last;
    int repeats = 0;
    auto flush = [&] {
        if (repeats == 0) return;
        out.push_back(repeats > 1 ? last + " (" + std::to_string(repeats) + " times)" : last);
    };
    for (auto& p : pieces) {
        while (!p.empty() && p.front() == ' ') p.erase(p.begin());
        while (!p.empty() && p.back() == ' ') p.pop_back();
        // Blank pieces are skipped before the comparison, so empty lines do not break a run of
        // repeats.
        if (p.empty()) continue;
        if (p == last) {
            ++repeats;
            continue;
        }
        flush();
        last = p;
        repeats = 1;
    }
    flush();
    return out;
}

// Everything under the staging path is deleted here and again at the end, so it must be a folder
// that holds nothing else.
BoardCheck::BoardCheck(fs::path staging) : staging_(std::move(staging)) {
    fs::remove_all(staging_);
    tessera::RegisterGame();
}

BoardCheck::~BoardCheck() {
    tessera::Resources::ClearOverlays();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(staging_, ec);
}

BoardFindings BoardCheck::Build(int theme, const std::string& name, const std::string& levelText,
                                const std::string& shapeText) {
    using namespace tessera;
    BoardFindings found;
    const int themeValue = theme >= 0 && theme <= 3 ? theme : 3;
    const auto& list = TableName::ListForTheme(themeValue);
    int rel = 0;
    for (int i = 0; i < TableName::LevelCount(themeValue); ++i)
        if (list[size_t(i)] == name) rel = i;
    // StartNewGame gets only the index, so the texts must lie under the name at that index.
    const std::string slot = list[size_t(rel)];
    const fs::path tab = staging_ / "LevelTab" / ("Themes" + std::to_string(themeValue));
    WriteText(tab / "Level" / (slot + "_level.txt"), levelText);
    WriteText(tab / "Shape" / (slot + "_shape.txt"), shapeText);

    Engine::Reset();
    Resources::ClearOverlays();
    Resources::AddOverlay(staging_.string());
    Game().Reset();
    Game().choice.theme = themeValue;
    // A fixed seed makes the same level give the same findings on each run.
    Random::Seed(1);
    MakeCube* board = BuildBoardScene();
    board->StartNewGame(rel);
    // At most 600 steps of 1/60 second, ten seconds of game time; a settled board ends the wait
    // early.
    for (int f = 0; f < kStartFrames && !board->Settled(); ++f) Engine::Get().Frame(1.0f / 60.0f);

    for (const auto& m : SplitBoardMessages(Game().boardErrors)) found.breaks.push_back("board: " + m);
    for (int r = 0; r < board->RecordCount() && r < MakeCube::kMaxRecords; ++r) {
        const int dealt = board->DealtTiles(r), built = board->BuiltTiles(r);
        if (dealt != built)
            found.breaks.push_back("record " + std::to_string(r) + ": tiles built (" + std::to_string(built) +
                                   ") differ from tiles dealt (" + std::to_string(dealt) + ")");
        if (built > 0) found.shapes.push_back({r, built});
        found.tiles += built;
        std::set<int> layers;
        for (int g = 0; g < MakeCube::kItemGroups; ++g) {
            GameObject* item = board->ItemGroupOf(r, g);
            if (!item) continue;
            for (int i = 0; i < item->transform().childCount(); ++i) {
                const std::string& tile = item->transform().GetChild(i)->gameObject()->name;
                // LastReadCell gives the cell found by the lookup just before it, so the two calls
                // must stay together. Distinct heights are counted: tiles at 1, 1 and 2 make two
                // layers.
                if (board->GetTouchedIndexXY0(tile) > 0) layers.insert(board->LastReadCell().y);
            }
        }
        found.layers = std::max(found.layers, int(layers.size()));
    }

    Engine::Reset();
    Resources::ClearOverlays();
    // Left in place, these texts would still hide the shipped ones of this name in later builds
    // that use the same folder.
    fs::remove(tab / "Level" / (slot + "_level.txt"));
    fs::remove(tab / "Shape" / (slot + "_shape.txt"));
    return found;
}

}  // namespace levelgen
