#include "board/BoardPlayer.h"

#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "state/GameState.h"

namespace tessera {

namespace {

// The name of a live tile of a shape other than the current one, or "".
std::string TileOfAnotherShape(const MakeCube& b) {
    for (int s = 0; s < b.RecordCount() && s < MakeCube::kShapeRows; ++s) {
        if (s == Game().board.currentShape) continue;
        for (int g = 0; g < MakeCube::kItemGroups; ++g) {
            GameObject* item = b.ItemGroupOf(s, g);
            if (!item) continue;
            for (int i = 0; i < item->transform().childCount(); ++i) {
                const std::string& n = item->transform().GetChild(i)->gameObject()->name;
                if (n.size() >= 3 && n[2] == ':') return n;
            }
        }
    }
    return {};
}

std::string NameAt(const MakeCube& b, MakeCube::Cell c) {
    GameObject* t = b.TileObject(b.Grid().Index(c.x, c.y, c.z));
    return t ? t->name : std::string();
}

}  // namespace

BoardPlayResult PlayBoardToEnd(MakeCube& board, const BoardPlayOptions& options) {
    BoardPlayResult res;
    Engine& e = Engine::Get();
    float wait = 0;
    std::string second;  // the partner still to touch
    int pairsBefore = Game().board.tilesLeft;
    auto frame = [&] {
        // The reshuffle runs when its countdown runs out; one of an emptied shape shuffles nothing.
        const bool pending = board.ReshuffleLeft() > 0 && Game().board.tilesLeftInShape > 0;
        // The dead-end flag is read and lowered here, as the play scene does when it shows its message.
        Game().play.noPairPossible = false;
        e.Frame(options.frameTime);
        if (pending && board.ReshuffleLeft() <= 0) ++res.reshuffles;
        if (Game().play.noPairPossible) ++res.unablePairs;
        res.gameTime += options.frameTime;
        wait -= options.frameTime;
    };
    while (res.gameTime < options.maxGameTime) {
        if (Game().board.won) {
            res.won = true;
            break;
        }
        if (!board.Alive()) {
            res.stopReason = "board gone";
            break;
        }
        if (wait > 0 || !board.Idle() || board.FinalDelayLeft() > 0) {
            frame();
            continue;
        }
        if (!second.empty()) {
            board.gameObject()->SendMessage("SeledObject", second);
            second.clear();
            wait = options.pickGap;
            frame();
            continue;
        }
        if (Game().board.tilesLeft <= 0) {
            frame();
            continue;
        }
        if (Game().board.tilesLeftInShape <= 0 || !board.HasHintPair()) {
            std::string other = TileOfAnotherShape(board);
            if (other.empty()) {
                res.stopReason = Game().board.tilesLeftInShape <= 0 ? "no shape with tiles" : "no pair left";
                break;
            }
            // A dead end that the reshuffle could not cure: try another shape, as a player would.
            if (Game().board.tilesLeftInShape > 0 && !board.HasHintPair() && res.switches > 4 * board.RecordCount()) {
                res.stopReason = "no pair left";
                break;
            }
            board.gameObject()->SendMessage("SeledObject", other);
            ++res.switches;
            wait = options.pickGap;
            frame();
            continue;
        }
        // The free one of the listed pair first: a pair side by side needs it as the first pick.
        std::string first = NameAt(board, board.HintFirst());
        second = NameAt(board, board.HintPartner());
        if (first.empty() || second.empty()) {
            res.stopReason = "listed pair has no tiles";
            break;
        }
        board.gameObject()->SendMessage("SeledObject", first);
        wait = options.pickGap;
        frame();
    }
    if (!res.won && res.stopReason.empty()) res.stopReason = "out of time";
    res.pairs = (pairsBefore - Game().board.tilesLeft) / 2;
    return res;
}

}  // namespace tessera
