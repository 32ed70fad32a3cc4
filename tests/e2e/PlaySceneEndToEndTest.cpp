// Whole play scenes with the real board, driven headless through taps at screen positions by the built-in player.

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "settings/Progress.h"
#include "state/GameState.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

class PlaySceneE2E : public PlayTest {
protected:
    // Opens the level as the command line does and lets the built-in player run until it reports.
    AutoPlayer::Outcome Autoplay(const std::string& args, int maxFrames = 60 * 60 * 10) {
        std::vector<std::string> argv;
        for (size_t p = 0, q; p < args.size(); p = q + 1) {
            q = args.find(' ', p);
            if (q == std::string::npos) q = args.size();
            argv.push_back(args.substr(p, q - p));
        }
        ParseResult pr = ParseCommandLine(argv);
        EXPECT_EQ(pr.error, "");
        EXPECT_EQ(PrepareStart(pr.options), "");
        EXPECT_TRUE(Engine::Get().LoadSceneNow(StartSceneName(pr.options)));
        AttachAutoPlayer(pr.options);
        BindScene();
        for (int i = 0; i < maxFrames && !AutoPlayer::Result.done; ++i) Frame();
        return AutoPlayer::Result;
    }
    // A fresh start of the program on the given stored settings, as the next run after this one.
    void RestartWith(std::unique_ptr<MemorySettings> store) {
        Engine::Reset();
        ResetAllStatics();
        Engine::Get().SetSettings(std::move(store));
        RegisterPlayScenes();
    }
};

TEST_F(PlaySceneE2E, FirstLevelIsPlayedToItsWin) {
    AutoPlayer::Outcome r = Autoplay("--play 1-1 --autoplay");
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.line.rfind("won 1-1 time ", 0), 0u) << r.line;
    EXPECT_NE(r.line.find(" pairs 10 "), std::string::npos) << r.line;
    EXPECT_EQ(Game().play.gameOverType, 2);
    EXPECT_EQ(Game().board.tilesLeft, 0);
    // Records are written, the final panel shows the time and the celebration goes up in the camera's view.
    EXPECT_FLOAT_EQ(Settings::GetFloat("RecordTime0_0"), Game().play.runTime);
    EXPECT_EQ(Settings::GetInt("RecordCount0_0"), 1);
    EXPECT_EQ(Settings::GetInt("RecordFinalAllCount_0"), 1);
    EXPECT_TRUE(Shown("FinalPanal"));
    EXPECT_EQ(play->FinalTimeLabel->text, FormatMinSec(Game().play.runTime));
    ASSERT_NE(play->FinalEffect.get(), nullptr);
    Seconds(2.0f);
    for (const char* piece : {"Rocket1", "Rocket3", "Firecracker2"}) {
        Transform* t = play->FinalEffect->transform().Find(piece);
        ASSERT_NE(t, nullptr) << piece;
        Vec3 s = Cam()->WorldToScreenPoint(t->position());
        EXPECT_GT(t->position().y, 0) << piece;
        EXPECT_GT(s.z, 0) << piece;
        EXPECT_TRUE(s.x > 0 && s.x < float(Device::screenWidth()) && s.y > 0 && s.y < float(Device::screenHeight()))
            << piece << " at " << s.x << "," << s.y;
    }
}

// Large levels whose last pairs are only in sight from a low view, and a level where the automatic reshuffle
// gives tiles faces other than the ones they were built with.
TEST_F(PlaySceneE2E, BuiltInPlayerWinsLevelsThatNeedTurnsAndReshuffles) {
    for (const char* level : {"1-30", "2-3"}) {
        SetUp();
        AutoPlayer::Outcome r = Autoplay(std::string("--play ") + level + " --autoplay --seed 1", 60 * 60 * 30);
        ASSERT_TRUE(r.done) << level;
        EXPECT_EQ(r.exitCode, 0) << level;
        EXPECT_EQ(r.line.rfind(std::string("won ") + level + " time ", 0), 0u) << r.line;
        EXPECT_EQ(Game().board.tilesLeft, 0) << level;
    }
}

TEST_F(PlaySceneE2E, BackgroundStandsUnderTheShapesInEveryTheme) {
    for (const char* level : {"1-3", "2-15", "3-20", "4-40"}) {
        SetUp();
        Autoplay(std::string("--play ") + level, 60 * 12);  // no player: the fly-in ends, nothing is taken
        GameObject* background = GameObject::Find("BackGroundGroup");
        ASSERT_NE(background, nullptr) << level;
        MakeCube* cubes = nullptr;
        for (auto& r : Engine::Get().Roots())
            if (!cubes) cubes = r->GetComponentInChildren<MakeCube>();
        ASSERT_NE(cubes, nullptr) << level;
        Vec3 sum{};
        int n = 0;
        for (int i = 1; i < 2000; ++i)
            if (GameObject* tile = cubes->TileObject(i)) {
                sum = sum + tile->transform().position();
                ++n;
            }
        ASSERT_GT(n, 0) << level;
        Vec3 middle = sum / float(n), at = background->transform().position();
        // The ground, the hills and the scatter of far scenery are laid out around the group's origin.
        EXPECT_LT(Distance(Vec3{middle.x, 0, middle.z}, Vec3{at.x, 0, at.z}), 8.0f) << level;
        EXPECT_FLOAT_EQ(at.y, 0) << level;
    }
}

TEST_F(PlaySceneE2E, ExitSavesTheSlotAndContinueRebuildsIt) {
    AutoPlayer::Outcome r = Autoplay("--play 1-3 --autoplay-pairs 3");
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.line, "saved 1-3 pairs 3 slot 0");
    ProgressSlot saved = Progress::ReadSlot(Settings::Store(), 0);
    ASSERT_TRUE(saved.InUse());
    EXPECT_EQ(saved.SelLevel, 2);
    EXPECT_EQ(saved.SelThemes, 0);
    int left = Game().board.tilesLeft;
    EXPECT_EQ(left, Game().board.tilesDealt - 6);
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge");

    // A new run continues the slot as the slot panel would, and gets back exactly the saved tiles.
    auto store = std::make_unique<MemorySettings>();
    for (int s = 0; s < 5; ++s) Progress::WriteSlot(*store, s, Progress::ReadSlot(Settings::Store(), s));
    store->SetInt("RecordLastCheck", 90);
    RestartWith(std::move(store));
    AutoPlayer::Outcome again = Autoplay("--continue 0", 60 * 8);
    EXPECT_FALSE(again.done);
    EXPECT_EQ(board, nullptr);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame0");
    EXPECT_EQ(Game().board.tilesLeft, left);
    EXPECT_EQ(Game().board.tilesDealt, left);
    EXPECT_EQ(std::string(Game().board.existence, Game().board.existence + saved.ProgressVal.size()),
              saved.ProgressVal);
    EXPECT_TRUE(play->PlayStarted);
    EXPECT_GT(Game().play.runTime, saved.LastTime);
}

// A file whose slot is stored but whose "RecordLastCheck" is missing (an older or damaged file): the slot the
// listing offers is continued as stored, never rebuilt from an unread board and saved over.
TEST_F(PlaySceneE2E, ContinueReadsAStoredSlotWithoutTheLastSaveMark) {
    AutoPlayer::Outcome r = Autoplay("--play 1-3 --autoplay-pairs 3");
    ASSERT_TRUE(r.done);
    ProgressSlot saved = Progress::ReadSlot(Settings::Store(), 0);
    ASSERT_TRUE(saved.InUse());
    const int left = Game().board.tilesLeft;

    auto store = std::make_unique<MemorySettings>();
    Progress::WriteSlot(*store, 0, saved);
    store->DeleteKey("RecordLastCheck");
    RestartWith(std::move(store));
    AutoPlayer::Outcome again = Autoplay("--continue 0", 60 * 8);
    EXPECT_FALSE(again.done);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame0");
    ASSERT_TRUE(play && play->PlayStarted);
    EXPECT_EQ(Game().boardErrors, "");
    EXPECT_EQ(Game().board.tilesDealt, left);
    EXPECT_EQ(Game().board.tilesLeft, left);
    EXPECT_EQ(std::string(Game().board.existence, Game().board.existence + saved.ProgressVal.size()),
              saved.ProgressVal);
}

}  // namespace
}  // namespace tessera::testing
