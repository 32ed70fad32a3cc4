// Saving the running game from the board (on leaving and on pause), and bringing it back through restore mode.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <optional>

#include "board/BoardPlayer.h"
#include "board/SavedGame.h"
#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "play/PlayScript.h"
#include "scenes/BoardTemplates.h"
#include "scenes/art/Templates.h"
#include "settings/Progress.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTextGen.h"
#include "tests/support/SettingsFile.h"

namespace tessera::test {
namespace {

// The 4 x 3 block of the "play" fixture: free tiles 1, 4, 9, 12.
constexpr const char* kBlockFaces = "A12A3456B78C";
// Six pairs whose partners lie side by side along x, so the block can be played to its end; the
// other string has a single pair. Tile 2, for example, is closed along x by tiles 1 and 3 but may
// follow tile 1, as its side at z = 10 is open.
constexpr const char* kPlayableFaces = "AABBCCDDEEFF";

// Adds to the board fixture a fixed clock, a settings file that can outlive an engine, and helpers
// that restart and continue a game. Tests that do not call UseFile keep the engine's own store,
// which is enough as long as they do not restart.
class SaveTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Device::SetFixedNow(&now_);
    }
    void TearDown() override {
        // The clock holds a pointer to a member of this fixture, so it has to be released before
        // the fixture is destroyed.
        Device::SetFixedNow(nullptr);
        BoardTest::TearDown();
    }
    // The engine's store becomes a settings file that outlives the engine.
    void UseFile() { Engine::Get().SetSettings(std::make_unique<SqliteSettings>(file)); }
    // A fresh engine and board scene on the same file, as after a restart; the level overlays stay.
    void Restart(int seed) {
        // The base SetUp gives a new engine, so the steps after it have to be repeated: the
        // overlay with the written levels is added again and the file replaces the store the
        // engine starts with. In another order they would apply to the engine being replaced.
        BoardTest::SetUp();
        Random::Seed(seed);
        if (!tempDir.empty()) Resources::AddOverlay(tempDir);
        UseFile();
    }
    // Brings the board to the playing step with known faces. The choice of slot is left to the
    // caller.
    void Block(const char* faces = kBlockFaces) {
        UseFixture("play");
        BuildWithFaces(0, faces);
        Run(0.5f);
        ASSERT_EQ(board->StartStep(), MakeCube::Step::Playing);
    }
    // The play controller's part of a continue: read the slot into the marker, then the named message.
    void Continue(int slot) {
        Game().choice.slot = slot;
        Game().choice.continueSlot = true;
        // The filler shows how far the restore writes: places beyond the end of a short saved
        // string still hold x afterwards, which DamagedSlotValues checks.
        for (char& c : Game().board.existence) c = 'x';
        float restored = 0;
        ASSERT_EQ(RestoreRunningGame(Settings::Store(), Game().board.existence, restored), 1);
        // The level is read after the restore, since the restore sets it from the slot. Taken
        // earlier, it would still be the level chosen before.
        board->gameObject()->SendMessage("StartContinue", Game().choice.level);
    }
    // Tile index -> shape, cell and face of every tile standing on the board (not in a removal). The face is the
    // grid's: a reshuffle moves faces there and in the marker, not in the tile names.
    std::map<int, std::string> Standing() const {
        // The result can be compared as a whole before a save and after a restore. Index 0 is
        // skipped because tiles are numbered from 1.
        std::map<int, std::string> m;
        for (int i = 1; i < MakeCube::DefChildCubeObjectsObjMax; ++i) {
            GameObject* t = board->TileObject(i);
            if (!t || t->name.rfind("MJ:", 0) != 0) continue;
            // Parsing the name leaves its cell in LastReadCell, from where the next line takes it.
            // The grid is then asked for the face in that cell.
            board->GetTouchedIndexXY0(t->name);
            const int x = board->LastReadCell().x, y = board->LastReadCell().y, z = board->LastReadCell().z;
            // The shape is the text between the third character and the next colon: for
            // "MJ:0:1:17:9:1:11" that is "0".
            m[i] = "shape " + t->name.substr(3, t->name.find(':', 3) - 3) + " cell " + std::to_string(x) + ":" +
                   std::to_string(y) + ":" + std::to_string(z) + " face " + std::to_string(board->Grid().Face(x, y, z));
        }
        return m;
    }
    int CountLogged(const std::string& line) const {
        // Counts lines equal to the text as a whole, so that one save adds exactly one to the
        // count of each line it logs.
        int n = 0;
        for (const auto& l : Log::Captured()) n += l == line;
        return n;
    }

    LocalDateTime now_{2024, 3, 7, 14, 5, 9};
    ::tessera::testing::TempDir dir;
    // Initialised from dir, and so declared after it: members are set up in the order of their
    // declaration.
    std::string file = dir.File("settings.db");
};

enum class Caller { Exit, Pause };

// Every key a slot save writes, and whether any of them is stored.
bool AnySlotKeyStored(const SettingsStore& s) {
    // This key is shared by the slots, so it is looked up once before the loop over them.
    if (s.HasKey(Keys::RecordLastCheck().name)) return true;
    for (int slot = 0; slot < ProgressSlotCount; ++slot)
        for (const std::string& k :
             {Keys::RecordDateYY(slot).name, Keys::RecordDateMM(slot).name, Keys::RecordDateDD(slot).name,
              Keys::RecordTimeHH(slot).name, Keys::RecordTimeMM(slot).name, Keys::RecordTimeSS(slot).name,
              Keys::RecordSelLevel(slot).name, Keys::RecordSelThemes(slot).name, Keys::RecordLastTime(slot).name,
              Keys::RecordHintCount(slot).name, Keys::RecordReshuffleCount(slot).name,
              Keys::RecordProgressVal(slot).name})
            if (s.HasKey(k)) return true;
    return false;
}

// Runs the four situations through both ways of saving. A board with tiles left is written to a
// slot, a won game clears the slot it came from, and a won game without a slot leaves the store
// untouched. Whether the board is won follows from the tiles left and not just from gameOverType,
// as the last row shows.
TEST_F(SaveTest, SaveOrClearOnLeavingAndOnPause) {
    enum class Expect { SavedSlot4, ClearedSlot3, Nothing };
    struct Row {
        const char* what;
        int gameOverType;
        bool playToEnd;
        int selProgress;
        Expect expect;
    };
    const Row rows[] = {
        {"new game with tiles left", 0, false, -1, Expect::SavedSlot4},
        {"continued game, won", 1, true, 3, Expect::ClearedSlot3},
        {"new game, won", 2, true, -1, Expect::Nothing},
        // Exit or pause in the half second before the win is seen: the board is won all the same.
        {"no tiles left, win not yet seen", 0, true, -1, Expect::Nothing},
    };
    for (Caller caller : {Caller::Exit, Caller::Pause})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(caller == Caller::Exit ? "exit: " : "pause: ") + r.what);
            SetUp();
            std::string asked;
            // No Menu scene is registered here, so the request for it ends in this callback, which
            // notes the name. After a pause the name has to stay empty.
            Engine::Get().onUnknownScene = [&](const std::string& name) { asked = name; };
            ProgressSlot before;
            // Values that differ from those of the running game, so that a cleared slot can be
            // told from an overwritten one.
            before.DateYY = 2023;
            before.SelLevel = 7;
            before.ProgressVal = "0123";
            SettingsStore& store = Settings::Store();
            if (r.selProgress >= 0) Progress::WriteSlot(store, r.selProgress, before);
            // Rows that expect nothing compare against this, so a save that adds a first key to an
            // empty store is noticed.
            const bool storedBefore = AnySlotKeyStored(store);
            Game().choice.slot = r.selProgress;
            Game().choice.newGameSlot = -1;
            Game().choice.continueSlot = true;
            Game().play.runTime = 42.5f;
            Block(kPlayableFaces);
            if (r.playToEnd) {
                ASSERT_TRUE(PlayBoardToEnd(*board).won);
                ASSERT_EQ(Game().board.tilesLeft, 0);
            }
            // Set after the board is played, so that the value of the row counts and not one left
            // by playing.
            Game().play.gameOverType = r.gameOverType;
            // The marker is copied before the exit or pause, as the save is compared with the
            // state at that moment.
            const std::string marker(Game().board.existence, MakeCube::DefChildCubeObjectsObjMax);

            if (caller == Caller::Exit) {
                // The exit request: the next frame saves or clears, asks for the menu and sets the
                // status back to 0.
                Game().board.runStatus = 100;
                Frames(1);
                EXPECT_EQ(Game().board.runStatus, 0);
                EXPECT_EQ(asked, "Menu");
            } else {
                Engine::Get().Pause(true);
                EXPECT_TRUE(Log::Contains("OnApplicationPause True"));
                EXPECT_EQ(asked, "");
            }

            switch (r.expect) {
                case Expect::SavedSlot4: {
                    // The value is 90 plus the slot number: 94 stands for slot 4, which is used
                    // when neither a continued nor a new-game slot is chosen.
                    EXPECT_EQ(Get(store, Keys::RecordLastCheck()), 94);
                    ProgressSlot s = Progress::ReadSlot(store, 4);
                    EXPECT_EQ(s.DateYY, 2024);
                    EXPECT_EQ(s.TimeSS, 9);
                    EXPECT_EQ(s.LastTime, 42.5f);
                    EXPECT_TRUE(s.ProgressVal == marker);
                    // The string is indexed by tile. Place 0 holds no tile, places 1 to 12 hold
                    // the faces, and place 13 is 0 again because the level ends at tile 12.
                    EXPECT_EQ(s.ProgressVal.substr(0, 14), std::string("0") + kPlayableFaces + "0");
                    EXPECT_TRUE(Game().choice.continueSlot);
                    break;
                }
                case Expect::ClearedSlot3: {
                    ProgressSlot s = Progress::ReadSlot(store, 3);
                    // Clearing sets the year to 0, which marks the slot as not in use; the level
                    // and the board string stay as they were.
                    EXPECT_EQ(s.DateYY, 0);
                    EXPECT_EQ(s.SelLevel, before.SelLevel);
                    EXPECT_EQ(s.ProgressVal, before.ProgressVal);
                    EXPECT_EQ(Get(store, Keys::RecordLastCheck()), 93);
                    EXPECT_TRUE(Log::Contains("ClearProgress"));
                    EXPECT_FALSE(Game().choice.continueSlot);
                    break;
                }
                case Expect::Nothing:
                    EXPECT_EQ(AnySlotKeyStored(store), storedBefore);
                    EXPECT_FALSE(Log::Contains("WriteProgressA "));
                    // Both rows that come here were played to the end, so the flag has to be
                    // false: a won game cannot be continued, even if it had no slot.
                    EXPECT_EQ(Game().choice.continueSlot, !r.playToEnd);
                    break;
            }
            TearDown();
        }
}

TEST_F(SaveTest, PausingAndResumingSavesTwiceIntoTheSameSlot) {
    Game().choice.slot = -1;
    Game().choice.newGameSlot = 2;
    Block();
    Game().play.runTime = 10.0f;
    Engine::Get().Pause(true);
    const ProgressSlot first = Progress::ReadSlot(Settings::Store(), 2);

    std::string a = NameOf(1), b = NameOf(4);
    Touch(a);
    Touch(b);
    // Half a second outlasts the removal. Saved earlier, the string would still contain the pair,
    // as the marker gives up its faces when the removal ends.
    Run(0.5f);
    ASSERT_EQ(Game().board.tilesLeft, 10);
    Game().play.runTime = 20.0f;
    Engine::Get().Pause(false);

    // Pausing and resuming each write the slot once, so two saves are logged for slot 2.
    EXPECT_EQ(CountLogged("WriteProgressA111 --   2"), 2);
    EXPECT_EQ(CountLogged("WriteProgressA "), 2);
    EXPECT_TRUE(Log::Contains("OnApplicationPause False"));
    ProgressSlot second = Progress::ReadSlot(Settings::Store(), 2);
    EXPECT_EQ(first.LastTime, 10.0f);
    EXPECT_EQ(second.LastTime, 20.0f);
    EXPECT_EQ(first.ProgressVal.substr(0, 5), "0A12A");
    // Tiles 1 and 4 are now 0, while tiles 2 and 3 keep their faces 1 and 2.
    EXPECT_EQ(second.ProgressVal.substr(0, 5), "00120");
    EXPECT_EQ(Get(Settings::Store(), Keys::RecordLastCheck()), 92);
    for (int s : {0, 1, 3, 4}) EXPECT_FALSE(Progress::ReadSlot(Settings::Store(), s).InUse()) << s;
    // The saves take their slot from newGameSlot and do not turn the game into a continued one.
    EXPECT_EQ(Game().choice.slot, -1);
}

TEST_F(SaveTest, GameSavedOnceThenWonClearsItsSlot) {
    // Unlike the won new games in the table above, this game has a slot of its own with a save in
    // it, which must not remain to be continued. It is cleared whether the win was already seen
    // (1) or not (0).
    for (int gameOverType : {1, 0}) {
        SCOPED_TRACE(gameOverType ? "win seen" : "left before the win was seen");
        SetUp();
        Game().choice.slot = -1;
        Game().choice.newGameSlot = 2;
        Block(kPlayableFaces);
        Engine::Get().Pause(true);
        ASSERT_TRUE(Progress::ReadSlot(Settings::Store(), 2).InUse());
        Engine::Get().Pause(false);
        ASSERT_TRUE(PlayBoardToEnd(*board).won);
        Game().play.gameOverType = gameOverType;
        Engine::Get().Pause(true);
        EXPECT_FALSE(Progress::ReadSlot(Settings::Store(), 2).InUse());
        TearDown();
    }
}

// The board still has tiles, so a pause at this point would have written a slot. Quitting alone
// must not.
TEST_F(SaveTest, QuitOnlyLogs) {
    Block();
    Engine::Get().NotifyQuit();
    EXPECT_TRUE(Log::Contains("OnApplicationQuit"));
    EXPECT_FALSE(AnySlotKeyStored(Settings::Store()));
}

// A new game of three shapes, a few pairs taken, left for the menu; after a restart the slot is continued.
TEST_F(SaveTest, SavedGameComesBackTileForTile) {
    const int sizes[3] = {24, 36, 16};
    std::string level, shapes;
    BlockLevel(sizes, 3, level, shapes);
    WriteLevel(0, level, shapes);
    UseFile();
    Game().choice.slot = -1;
    Game().choice.newGameSlot = 1;
    board->StartNewGame(0);
    Run(0.5f);
    // The tiles can be touched and the pairs counted once the start steps are over.
    ASSERT_EQ(board->StartStep(), MakeCube::Step::Playing);
    for (int pair = 0; pair < 3; ++pair) {
        // A dead end is reshuffled by the board within about a second.
        for (int wait = 0; wait < 180 && (board->BusyLeft() > 0 || board->CountPairs() < 1); ++wait) Frames(1);
        ASSERT_GE(board->CountPairs(), 1) << "pair " << pair;
        // Both names are looked up before the touches, because the match takes the pair out of the
        // grid.
        std::string a = NameAtCell(board->HintPartner().x, board->HintPartner().y, board->HintPartner().z);
        std::string b = NameAtCell(board->HintFirst().x, board->HintFirst().y, board->HintFirst().z);
        Touch(a);
        Touch(b);
        Run(0.5f);
    }
    ASSERT_EQ(Game().board.tilesLeft, 76 - 6);
    Game().play.runTime = 77.25f;
    Game().play.hintsLeft = 2;
    Game().play.reshufflesLeft = 1;
    // Taken before the exit, while this board exists; the restored board is compared with it.
    const std::map<int, std::string> saved = Standing();
    ASSERT_EQ(saved.size(), 70u);
    Engine::Get().onUnknownScene = [](const std::string&) {};
    Game().board.runStatus = 100;
    Frames(1);

    Restart(999);  // another seed: a deal would give other faces
    // A wrong level on purpose: finding 0 afterwards proves that the level came from the slot.
    Game().choice.level = 5;
    Continue(1);
    EXPECT_EQ(Game().choice.level, 0);
    EXPECT_EQ(Game().play.hintsLeft, 2);
    EXPECT_EQ(Game().play.reshufflesLeft, 1);
    EXPECT_EQ(Standing(), saved);
    EXPECT_EQ(Game().board.tilesLeft, 70);
    // Just the tiles that came back count as dealt, 70 and not the 76 of the level.
    EXPECT_EQ(Game().board.tilesDealt, 70);
    // The indices keep their gaps: the end is 76 + 1, although six tiles are missing.
    EXPECT_EQ(board->TileIndexEnd(), 77);
    // Restored tiles are named with the faces they came back with.
    for (const auto& [idx, where] : saved) {
        board->GetTouchedIndexXY0(NameOf(idx));
        EXPECT_EQ(board->Grid().Face(board->LastReadCell().x, board->LastReadCell().y, board->LastReadCell().z),
                  board->LastReadFace());
    }
    Run(0.5f);
    EXPECT_EQ(board->StartStep(), MakeCube::Step::Playing);
    EXPECT_EQ(Game().boardErrors, "");
}

TEST_F(SaveTest, AGameSavedDuringARemovalBringsThePairBack) {
    // The file is needed because Restart replaces the engine and, with it, the store.
    UseFile();
    Game().choice.slot = -1;
    Game().choice.newGameSlot = -1;
    Block();
    Touch(NameOf(1));
    Touch(NameOf(4));
    Run(0.1f);  // the removal takes 0.35 s
    ASSERT_EQ(NameOf(1), "Deaded1");
    ASSERT_EQ(Game().board.tilesLeft, 10);
    // Saves in the middle of the removal, when the tile count is already 10 but the marker still
    // has both faces. There is no matching resume, since that would save again and replace this
    // state with the later one.
    Engine::Get().Pause(true);
    Run(0.5f);
    ASSERT_EQ(board->TileObject(1), nullptr);
    // In memory the pair is gone by now; the slot keeps what was saved before.
    ASSERT_EQ(Game().board.existence[1], '0');

    Restart(1);
    // The new engine has a new board, so the fixture's levels are set up again before the slot is
    // read.
    UseFixture("play");
    Continue(4);
    // The face number is the character code minus that of the digit 0: A is 65 - 48 = 17.
    EXPECT_EQ(NameOf(1), "MJ:0:1:17:9:1:11");
    EXPECT_EQ(NameOf(4), "MJ:0:4:17:12:1:11");
    EXPECT_EQ(Game().board.tilesLeft, 12);
    EXPECT_EQ(Game().board.tilesDealt, 12);
}

// However the exit request and the board's cycle are ordered within a frame, the save is in the file before the
// scene that follows is built.
struct LateExit : Cloneable<LateExit, Behaviour> {
    void Update() override {
        // Run after the board's own cycle, this sets the request too late for the board to see it
        // in the same frame, while the scene change is already asked for. The save then has to
        // happen on the way out of the scene.
        Game().board.runStatus = 100;
        Engine::Get().LoadScene("SaveTest/AfterPlay");
    }
};

// What the scene after the play scene finds in the file when it is built.
std::string afterPlayFile;
std::string builtScene;
// Stays empty until a scene has been built, so the check at the end also fails when no scene
// followed.
std::optional<std::string> seenByNextScene;
void SeeFile(const std::string& scene) {
    builtScene = scene;
    // Reads the settings file by its path and not through the engine's store, so a value the store
    // has not yet committed is not found. The key is that of slot 4, where the game goes because
    // no slot is chosen.
    seenByNextScene = ::tessera::testing::CommittedValue(afterPlayFile, "RecordProgressVal4");
}

TEST_F(SaveTest, SaveIsInTheFileBeforeTheNextSceneStarts) {
    afterPlayFile = file;
    // The two cases reach SeeFile by different ways: this scene through the registry, the menu
    // through the callback for unknown scenes.
    SceneRegistry::Register("SaveTest/AfterPlay", [] { SeeFile("SaveTest/AfterPlay"); });
    for (bool requestAfterTheCycle : {false, true}) {
        SCOPED_TRACE(requestAfterTheCycle ? "request after the board's cycle" : "request before the board's cycle");
        SetUp();
        UseFile();
        Engine::Get().onUnknownScene = SeeFile;
        seenByNextScene.reset();
        builtScene.clear();
        Game().choice.slot = -1;
        Game().choice.newGameSlot = -1;
        Block();
        const std::string marker(Game().board.existence, MakeCube::DefChildCubeObjectsObjMax);
        if (requestAfterTheCycle)
            GameObject::Create("Controller")->AddComponent<LateExit>();
        else
            Game().board.runStatus = 100;
        // A single frame has to hold both the save and the building of the next scene.
        Frames(1);
        EXPECT_EQ(builtScene, requestAfterTheCycle ? "SaveTest/AfterPlay" : "Menu");
        ASSERT_TRUE(seenByNextScene.has_value());
        EXPECT_TRUE(*seenByNextScene == marker);
        EXPECT_EQ(::tessera::testing::CommittedValue(file, "RecordLastCheck"), "94");
        // A later continue must not find the request still pending.
        EXPECT_EQ(Game().board.runStatus, 0);
        TearDown();
    }
}

// Characters that are no face of the face list come back as tiles with those codes and show the unknown face.
TEST_F(SaveTest, ForeignCharactersRestoreAsTilesShowingTheUnknownFace) {
    // Tiles 1 and 4 are free; tile 1 is 'Z' (42), tile 3 code 1 (-47), tile 5 '~' (78), tile 7 code 255 (207).
    std::string faces = kBlockFaces;
    // The saved string gets a 0 in front, so faces[i] belongs to tile i + 1.
    faces[0] = 'Z';
    faces[2] = '\x01';
    faces[4] = '~';
    // Must be read as an unsigned character: 255 - 48 = 207, while a signed one would give -1 - 48
    // = -49.
    faces[6] = '\xff';
    const struct { int idx, face; } foreign[] = {{1, 42}, {3, -47}, {5, 78}, {7, 207}};
    for (bool artLooks : {false, true})
        for (int style : {0, 1, 2}) {
            SCOPED_TRACE(std::string(artLooks ? "art looks, style " : "board looks, style ") + std::to_string(style));
            SetUp();
            if (artLooks) art::RegisterArtTemplates();
            ProgressSlot slot;
            slot.DateYY = 2024;
            slot.ProgressVal = "0" + faces;
            Progress::WriteSlot(Settings::Store(), 0, slot);
            UseFixture("play");
            // Set before the continue, because the tiles are given their looks when the slot is
            // restored.
            board->SelStyle = style;
            Continue(0);
            Run(0.5f);
            ASSERT_EQ(board->StartStep(), MakeCube::Step::Playing);
            // An unknown character still stands for a tile. Dropping it would change the number of
            // tiles and leave gaps in the block.
            EXPECT_EQ(Game().board.tilesLeft, 12);
            for (const auto& f : foreign) {
                SCOPED_TRACE(f.idx);
                // The code is written into the name as it is, including a minus sign: tile 3
                // starts with "MJ:0:3:-47:".
                EXPECT_EQ(NameOf(f.idx).rfind("MJ:0:" + std::to_string(f.idx) + ":" + std::to_string(f.face) + ":", 0),
                          0u)
                    << NameOf(f.idx);
                auto* r = board->TileObject(f.idx)->GetComponentInChildren<MeshRenderer>(true);
                ASSERT_TRUE(r && r->materials.size() >= 2 && r->materials[0] && r->materials[0]->texture);
                EXPECT_EQ(r->materials[0]->texture->path, "Faces/unknown_face");
            }
            // A face of the list keeps its own picture.
            auto* r = board->TileObject(2)->GetComponentInChildren<MeshRenderer>(true);
            ASSERT_TRUE(r && r->materials[0] && r->materials[0]->texture);
            // Tile 2 has face 1, a face of the list, and the picture for it differs by style.
            const char* own[] = {"Mahjong/mjpng_w1", "Fruit/frpng_01", "PlantB/plmat_01"};
            EXPECT_EQ(r->materials[0]->texture->path, own[style]);
            EXPECT_TRUE(Log::Contains("Error no Materials!"));
            // Puts the board's own looks back after a pass with the art looks, so that they do not
            // carry over into what runs next.
            RegisterBoardTemplates();
            TearDown();
        }
}

// Whether a saved board fits its level follows the level's texts, also when the answer for a text is kept.
TEST_F(SaveTest, SavedBoardFitFollowsTheLevelTexts) {
    auto board = [](const std::string& faces, int at) {
        // A saved string of full length with no tiles in it; the faces are then written over it
        // from index at onwards.
        std::string b(size_t(ProgressValLength), '0');
        b.replace(size_t(at), faces.size(), faces);
        return b;
    };
    // The second string needs tiles 13 and 14, which the level has with 16 tiles but not with 12.
    // In the third, A has no partner, so it fits no size.
    const std::string fits = board(kPlayableFaces, 1), pairAt13 = board("GG", 13), odd = board("ABB", 1);
    const std::string misfit = "its board does not fit the level";
    // The same level number gets new texts in each pass. Returning to 12 shows that an answer kept
    // for the 16-tile text is not given for the shorter one.
    for (int tiles : {12, 16, 12}) {
        SCOPED_TRACE(tiles);
        std::string level, shapes;
        test::BlockLevel(&tiles, 1, level, shapes);
        WriteLevel(0, level, shapes);
        // The check must leave no objects behind in the running scene and must not change the
        // chosen theme, as it can be asked at any moment.
        const size_t roots = Engine::Get().Roots().size();
        Game().choice.theme = 2;
        // Asked twice, so that an answer kept from the first round has to agree with it.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(SavedBoardMismatch(0, 0, fits), "");
            EXPECT_EQ(SavedBoardMismatch(0, 0, pairAt13), tiles == 12 ? misfit : "");
            EXPECT_EQ(SavedBoardMismatch(0, 0, odd), misfit);
        }
        EXPECT_EQ(Engine::Get().Roots().size(), roots);
        EXPECT_EQ(Game().choice.theme, 2);
    }
}

// Out-of-range values of a damaged slot: the counts go to the play statics as stored (a negative hint count
// never runs out), an over-long string is cut at the marker's end, a level outside the catalogue builds nothing.
TEST_F(SaveTest, DamagedSlotValues) {
    const struct {
        int hint, reshuffle, level, theme, tiles;
        size_t length;
    } rows[] = {
        {INT_MIN, -7, 0, 0, 12, 3000},
        {INT_MAX, INT_MAX, 0, 0, 12, 100000},
        {-1, 0, 99999, 0, 0, 13},
        {3, -1, -3, 77, 0, 13},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + " " + std::to_string(r.length));
        SetUp();
        SettingsStore& s = Settings::Store();
        // Names slot 2 as the last one saved, in the 90 plus slot form; the slot's keys are then
        // written one by one to allow values a normal save would not produce.
        Set(s, Keys::RecordLastCheck(), 92);
        Set(s, Keys::RecordHintCount(2), r.hint);
        Set(s, Keys::RecordReshuffleCount(2), r.reshuffle);
        Set(s, Keys::RecordSelLevel(2), r.level);
        Set(s, Keys::RecordSelThemes(2), r.theme);
        std::string val = std::string("0") + kBlockFaces;
        // Lengths above 13 add ones behind the twelve faces. The level has no tiles at those
        // places, so the board still gets 12 tiles. A length of 13 leaves the string as it is.
        val.resize(r.length, '1');
        Set(s, Keys::RecordProgressVal(2), val);
        UseFixture("play");
        Continue(2);
        EXPECT_EQ(Game().play.hintsLeft, r.hint);
        EXPECT_EQ(Game().play.reshufflesLeft, r.reshuffle);
        // The last place of the marker holds a 1 if the string reached it, and otherwise the x
        // that Continue filled in.
        EXPECT_EQ(Game().board.existence[MakeCube::DefChildCubeObjectsObjMax - 1],
                  r.length >= size_t(MakeCube::DefChildCubeObjectsObjMax) ? '1' : 'x');
        EXPECT_EQ(Game().board.tilesLeft, r.tiles);
        if (r.tiles == 0) {
            EXPECT_NE(Game().boardErrors.find("Level not in list"), std::string::npos);
        }
        // The board also has to run on with these values, including the one that was left without
        // tiles.
        Run(0.5f);
        TearDown();
    }
}

}  // namespace
}  // namespace tessera::test
