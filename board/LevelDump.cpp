/*
 * Builds one level with the board's own code and writes it as plain text lines. DumpLevel checks
 * the theme and level, puts the choice into the shared game state and writes the tiles, then runs
 * engine frames until the board settles and writes the counts and build errors.
 */
#include "board/LevelDump.h"

#include <cstdio>

#include "board/BoardScene.h"
#include "board/MakeCube.h"
#include "board/TableName.h"
#include "platform/Engine.h"
#include "state/GameState.h"

namespace tessera {

namespace {
std::string Fixed3(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    // "-0.000" reads as a different place than "0.000" to a diff; it is the same one.
    if (std::string(buf) == "-0.000") return "0.000";
    return buf;
}
}  // namespace

int DumpLevel(int theme1, int level1, int style, std::ostream& out) {
    if (theme1 < 1 || theme1 > 4) {
        std::fprintf(stderr, "tessera: there is no theme %d; the themes are 1-4\n", theme1);
        return 2;
    }
    if (level1 < 1 || level1 > TableName::LevelCount(theme1 - 1)) {
        std::fprintf(stderr, "tessera: theme %d has levels 1-%d\n", theme1, TableName::LevelCount(theme1 - 1));
        return 2;
    }
    // StartNewGame is given the level alone, so theme and style go into the shared state before it
    // runs.
    Game().choice.theme = theme1 - 1;
    if (style >= 0) Game().choice.style = style;
    Game().boardErrors.clear();
    Game().play.pairsAvailable = 0;

    MakeCube* board = BuildBoardScene();
    board->StartNewGame(level1 - 1);
    for (int idx = 1; idx < board->TileIndexEnd(); ++idx) {
        GameObject* tile = board->TileObject(idx);
        if (!tile) continue;
        Vec3 p = tile->transform().position();
        out << "tile " << tile->name << " " << Fixed3(p.x) << " " << Fixed3(p.y) << " " << Fixed3(p.z) << "\n";
    }

    const float dt = 1.0f / 60.0f;
    Engine& e = Engine::Get();
    // At most 600 / 60 = 10 seconds of game time; a board still unsettled then is written out as
    // it stands.
    for (int frame = 0; frame < 600; ++frame) {
        e.Frame(dt);
        if (board->Settled()) break;
    }
    out << "shapes " << board->RecordCount() << " current " << Game().board.currentShape << " pairs "
        << Game().play.pairsAvailable << "\n";
    out << "cards " << Game().board.tilesLeft << " shape " << Game().board.tilesLeftInShape << "\n";
    out << "errors\n" << Game().boardErrors;
    // Ends an unfinished last error line, so that "end" gets a line of its own.
    if (!Game().boardErrors.empty() && Game().boardErrors.back() != '\n') out << "\n";
    out << "end\n";
    return 0;
}

}  // namespace tessera
