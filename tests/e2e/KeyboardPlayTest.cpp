// A level won by keyboard alone: the cursor goes where the arrow keys take it by the game's own rule, Enter picks,
// Tab switches shape. The test only decides which pair to take, as a player looking at the faces would.

#include <deque>
#include <map>

#include "board/Rules.h"
#include "board/TileName.h"
#include "state/GameState.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

// Plays whole levels through simulated key presses and checks the outcome in the shared game
// state. StartLevel loads the scene and finds its board. On each turn TakeAPair chooses two tiles
// from their faces and the board's rules, MoveCursorTo brings the cursor to each of them, and Key1
// sends every key. Moves are judged by the board's tile counters, so time has to run after a key
// before they are read.
class KeyboardPlayTest : public PlayTest {
protected:
    void StartLevel(int t, int l) {
        Game().choice.theme = t;
        Game().choice.level = l;
        Game().choice.slot = -1;
        ASSERT_TRUE(Engine::Get().LoadSceneNow(PlaySceneOf(t)));
        BindScene();
        // The first root that holds a board wins. A pointer left from an earlier level would skip
        // this search, so it must be null before another level starts.
        for (auto& r : Engine::Get().Roots())
            if (!cubes) cubes = r->GetComponentInChildren<MakeCube>();
        ASSERT_NE(cubes, nullptr);
        RunIntro();
    }
    void Key1(Key k) {
        Input::KeyPress(k);
        Frame();
    }
    // The arrow keys, breadth first over where each would take the cursor, until it stands on the target.
    bool MoveCursorTo(GameObject* target) {
        const Key keys[4] = {Key::Left, Key::Right, Key::Up, Key::Down};
        // Shares its index with keys: keys[2] is Up and dirs[2] is one step towards positive y.
        const Vec2 dirs[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        // The path is searched anew after every key, from where the cursor really stands. Arrival
        // is only noticed at the top of a round, so the 80 rounds allow for 79 useful presses.
        for (int step = 0; step < 80; ++step) {
            GameObject* at = play->CursorTile.get();
            if (!at) return false;
            if (at == target) return true;
            // For each tile reached, the index of the first key on the way to it. It also marks
            // tiles as visited, so the search ends even where neighbours form a ring.
            std::map<GameObject*, int> firstKey{{at, -1}};
            std::deque<GameObject*> queue{at};
            int found = -1;
            while (!queue.empty() && found < 0) {
                GameObject* from = queue.front();
                queue.pop_front();
                for (int k = 0; k < 4; ++k) {
                    GameObject* to = play->CursorNeighbour(from, dirs[k]);
                    if (!to || firstKey.count(to)) continue;
                    // A neighbour of the start records its own key, and tiles further on inherit
                    // it. If Up (2) leads to a tile and Right leads from there to the target,
                    // found becomes 2 and Up is pressed.
                    firstKey[to] = from == at ? k : firstKey[from];
                    if (to == target) {
                        found = firstKey[to];
                        break;
                    }
                    queue.push_back(to);
                }
            }
            if (found < 0) return false;
            Key1(keys[found]);
        }
        return false;
    }
    TileName Read(GameObject* g) {
        // The parse result is not looked at, so callers must pass objects that carry a tile name.
        TileName t;
        TileName::Parse(g->name, t);
        return t;
    }
    int FaceOf(GameObject* g) {
        TileName t = Read(g);
        return cubes->Grid().Face(t.x, t.y, t.z);
    }
    bool Free(GameObject* g) {
        TileName t = Read(g);
        return cubes->CheckOneCanbeSelect(t.x, t.y, t.z, 0) == 0;
    }
    // The current shape's tiles still on the board.
    std::vector<GameObject*> ShapeTiles() {
        std::vector<GameObject*> out;
        for (int i = 1; i < int(cubes->TileSlots()); ++i) {
            GameObject* g = cubes->TileObject(i);
            TileName t;
            // The last condition drops an object whose cell in the grid no longer holds its index,
            // even if the object is still active.
            if (g && g->activeInHierarchy() && TileName::IsTile(g->name) && TileName::Parse(g->name, t) &&
                t.shape == Game().board.touchedShape && cubes->Grid().Index(t.x, t.y, t.z) == t.index)
                out.push_back(g);
        }
        return out;
    }
    // One pair taken through the keys; false when no pair the cursor can reach is in sight.
    bool TakeAPair() {
        std::vector<GameObject*> tiles = play->CursorTiles(), all = ShapeTiles();
        for (GameObject* a : tiles) {
            if (!Free(a)) continue;
            for (GameObject* b : all) {
                if (b == a || FaceOf(b) != FaceOf(a)) continue;
                TileName ta = Read(a), tb = Read(b);
                // A blocked partner still counts when the rule accepts it beside the first tile,
                // so b is sought in the whole shape and not only among the cursor's tiles.
                if (!Free(b) &&
                    !Rules::BesidePartnerAccepts(Rules::OccupiedIn(cubes->Grid()), ta.x, ta.y, ta.z, tb.x, tb.y, tb.z))
                    continue;
                if (!MoveCursorTo(a)) {
                    ++unreachable;
                    continue;
                }
                Key1(Key::Return);
                Seconds(0.3f);
                if (!MoveCursorTo(b)) {
                    Key1(Key::Return);  // the same tile again lets go of it
                    Seconds(0.3f);
                    continue;
                }
                // Read before the second Enter: only a drop of exactly two, say from 20 to 18,
                // counts as a pair. A refused pair ends the call with false, and the next turn
                // chooses afresh.
                const int before = Game().board.tilesLeft;
                Key1(Key::Return);
                Seconds(1.0f);
                return Game().board.tilesLeft == before - 2;
            }
        }
        return false;
    }

    MakeCube* cubes = nullptr;
    int unreachable = 0;
};

TEST_F(KeyboardPlayTest, LevelsAreWonByKeysAlone) {
    for (auto [theme, level] : {std::pair{0, 0}, {0, 6}}) {
        // GoogleTest runs SetUp once per test, so the loop repeats it for each level.
        SetUp();
        cubes = nullptr;
        StartLevel(theme, level);
        EXPECT_FALSE(play->CursorShown);
        EXPECT_FALSE(Shown("KeyCursor")) << "no cursor before a key is used";
        Key1(Key::Down);
        ASSERT_TRUE(play->CursorShown);
        EXPECT_TRUE(Shown("KeyCursor"));
        int pairs = 0, switches = 0, waits = 0;
        for (int turn = 0; turn < 400 && Game().play.gameOverType == 0; ++turn) {
            // Must come before the shape check: on an empty board the current shape is empty too,
            // and Tab would be pressed instead of waiting for the game to end.
            if (Game().board.tilesLeft <= 0) {
                Seconds(1.0f);
                continue;
            }
            if (Game().board.tilesLeftInShape <= 0) {
                Key1(Key::Tab);
                Seconds(1.5f);
                ++switches;
                continue;
            }
            if (TakeAPair()) {
                ++pairs;
                waits = 0;
            } else {
                Seconds(1.0f);  // a reshuffle comes when nothing can be taken
                // Every pair taken resets the count, so only the eighth failed turn in a row stops
                // the test.
                ASSERT_LT(++waits, 8) << theme << "-" << level << " stuck after " << pairs << " pairs; "
                                      << play->CursorTiles().size() << " tiles for the cursor, "
                                      << Game().board.tilesLeftInShape << " in the shape, search "
                                      << cubes->CountPairs() << " unreachable " << unreachable;
            }
        }
        Seconds(1.0f);
        EXPECT_EQ(Game().play.gameOverType, 2) << theme << "-" << level;
        EXPECT_TRUE(Shown("FinalPanal"));
        // Holds only if every tile dealt left the board in a move that TakeAPair reported as a
        // pair.
        EXPECT_EQ(pairs * 2, Game().board.tilesDealt) << theme << "-" << level;
        EXPECT_FALSE(Shown("KeyCursor")) << "no cursor on the final panel";
        if (level == 6) {
            EXPECT_GT(switches, 0) << "a level of several shapes needs Tab";
        }
    }
}

TEST_F(KeyboardPlayTest, TabRespectsTheLockAndHAsksForAHint) {
    StartLevel(0, 6);
    const int hints = Game().play.hintsLeft;
    Key1(Key::H);
    Seconds(2.0f);
    EXPECT_EQ(Game().play.hintsLeft, hints - 1);
    // Read after the hint has run its course, so the comparisons below concern Tab alone.
    const int shape = Game().board.touchedShape;
    play->SetButtonLockStatus(true);
    Key1(Key::Tab);
    Seconds(1.0f);
    EXPECT_EQ(Game().board.touchedShape, shape);
    EXPECT_TRUE(Log::Contains("ShowMessageStart 3"));
    play->SetButtonLockStatus(false);
    // The same key now has to change the shape, which shows that the lock was what held it back
    // before.
    Key1(Key::Tab);
    Seconds(1.5f);
    EXPECT_NE(Game().board.touchedShape, shape);
    // A tap puts the cursor away.
    Key1(Key::Left);
    // Without a visible cursor here, the check after the tap would pass even if the tap did
    // nothing.
    ASSERT_TRUE(play->CursorShown);
    Tap({10, 10});
    EXPECT_FALSE(play->CursorShown);
}

}  // namespace
}  // namespace tessera::testing
