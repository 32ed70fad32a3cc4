// Pause, restart, next level, the new-record line and the pairs count, in play scenes with the real board, driven
// through the engine's input.

#include "board/TableName.h"
#include "platform/Audio.h"
#include "settings/Progress.h"
#include "state/GameState.h"
#include "state/Texts.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

// Adds the real board to the play fixture. StartLevel loads a scene, binds the pointers into it
// and runs the introduction; TakeOfferedPair then plays moves through cubes. A test that causes
// another scene load has to call BindRealBoard again before it uses cubes or play, because both
// point into the scene that was bound last.
class ComfortsTest : public PlayTest {
protected:
    // A new game of level l (0-based) of theme t on the real board, played up to the end of the introduction.
    void StartLevel(int t, int l) {
        Game().choice.theme = t;
        Game().choice.level = l;
        // No saved game is chosen, and the new one goes to slot 0, which is where the tests below
        // look for the stored game.
        Game().choice.slot = -1;
        Game().choice.newGameSlot = 0;
        ASSERT_TRUE(Engine::Get().LoadSceneNow(PlaySceneOf(t)));
        BindRealBoard();
        RunIntro();
    }
    void BindRealBoard() {
        BindScene();
        // Cleared first because the loop searches only while cubes is null; a pointer left from
        // the previous scene would stop it from looking at the new one.
        cubes = nullptr;
        for (auto& r : Engine::Get().Roots())
            if (!cubes) cubes = r->GetComponentInChildren<MakeCube>();
        ASSERT_NE(cubes, nullptr);
    }
    std::string PairsText() { return play->HudPairs ? play->HudPairs->text : "(none)"; }
    // Gives an empty string when the cell has no tile object, which TakeOfferedPair treats as a
    // failure.
    std::string TileName(int x, int y, int z) {
        GameObject* g = cubes->TileObject(cubes->Grid().Index(x, y, z));
        return g ? g->name : "";
    }
    // Takes the pair the board's own search offers, as two picks.
    bool TakeOfferedPair() {
        // The hint cells are read only after a positive count, since without a pair there is
        // nothing for them to name.
        if (cubes->CountPairs() <= 0) return false;
        std::string a = TileName(cubes->HintPartner().x, cubes->HintPartner().y, cubes->HintPartner().z);
        std::string b = TileName(cubes->HintFirst().x, cubes->HintFirst().y, cubes->HintFirst().z);
        if (a.empty() || b.empty()) return false;
        // Both names are fetched before the first message, so the second does not depend on what
        // the first pick changes on the board.
        cubes->gameObject()->SendMessage("SeledObject", a);
        Frame();
        cubes->gameObject()->SendMessage("SeledObject", b);
        Seconds(1.0f);  // removal, then the next pair search
        return true;
    }
    // A wrong path fails the test but still returns an empty Rect, so the caller goes on without
    // following a null pointer.
    Rect RectOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<RectTransform>()->ScreenRect() : Rect();
    }

    MakeCube* cubes = nullptr;
};

TEST_F(ComfortsTest, PauseStopsTimeHidesTheBoardStoresTheGameAndResumesExactly) {
    enum Way { EscapeKey, SpaceKey, HudButton, FocusLost };
    for (Way way : {EscapeKey, SpaceKey, HudButton, FocusLost}) {
        // The framework has already run SetUp once before the body; running it again gives each
        // way of pausing its own fresh game, untouched by the round before.
        SetUp();
        StartLevel(0, 2);
        ASSERT_TRUE(TakeOfferedPair());
        Seconds(2.0f);
        // Taken after a pair has gone, so the later comparisons are made against a game in
        // progress and not against a full deal.
        const int tiles = Game().board.tilesLeft, hints = Game().play.hintsLeft;
        switch (way) {
            case EscapeKey:
                Input::KeyPress(Key::Escape);
                break;
            case SpaceKey:
                Input::KeyPress(Key::Space);
                break;
            case HudButton:
                Press("Canvas/UiPanel/ButtonPause0");
                break;
            case FocusLost:
                Engine::Get().Pause(true);
                break;
        }
        Frame();
        SCOPED_TRACE(int(way));
        ASSERT_TRUE(play->GamePaused);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // An opaque panel over the whole screen hides the board.
        ASSERT_TRUE(Shown("Canvas/PausePanel"));
        // The cover may reach past the screen but must not fall short on any of the four sides,
        // otherwise a strip of the board would stay visible.
        Rect cover = RectOf("Canvas/PausePanel");
        EXPECT_LE(cover.x, 0);
        EXPECT_LE(cover.y, 0);
        EXPECT_GE(cover.x + cover.width, float(Device::screenWidth()));
        EXPECT_GE(cover.y + cover.height, float(Device::screenHeight()));
        EXPECT_EQ(GameObject::Find("Canvas/PausePanel")->GetComponent<UiImage>()->color.a, 1.0f);
        // The panel has to be the last child of its canvas: siblings drawn after it would show on
        // top of it.
        Transform* canvas = play->PausePanelObject->transform().parent();
        EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), &play->PausePanelObject->transform());  // drawn last
        // The board stored the game on its pause path.
        const float clock = Game().play.runTime;
        ProgressSlot saved = Progress::ReadSlot(Settings::Store(), 0);
        ASSERT_TRUE(saved.InUse());
        EXPECT_EQ(saved.ProgressVal, std::string(Game().board.existence, saved.ProgressVal.size()));
        EXPECT_NEAR(saved.LastTime, clock, 0.05f);
        if (way == FocusLost) {
            Engine::Get().Pause(false);  // coming back keeps the panel up
            Frame();
            EXPECT_TRUE(play->GamePaused);
        }

        // Nothing moves while paused, and nothing under the panel takes a press.
        Seconds(5.0f);
        EXPECT_FLOAT_EQ(Game().play.runTime, clock);
        Tap({float(Device::screenWidth()) * 0.5f, float(Device::screenHeight()) * 0.4f});
        Press("Canvas/UiPanel/ButtonHint0");
        Seconds(1.0f);
        EXPECT_EQ(Game().board.tilesLeft, tiles);
        EXPECT_EQ(Game().play.hintsLeft, hints);
        EXPECT_TRUE(play->GamePaused);

        // Resuming is covered by both routes: the Escape key after EscapeKey and FocusLost, the
        // panel's button after SpaceKey and HudButton.
        if (way == EscapeKey || way == FocusLost) {
            Input::KeyPress(Key::Escape);
            Frame();
        } else {
            Press("Canvas/PausePanel/Box/ButtonResume");
        }
        EXPECT_FALSE(play->GamePaused);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(Shown("Canvas/PausePanel"));
        EXPECT_NEAR(Game().play.runTime, clock, 0.05f);
        Seconds(2.0f);
        // The clock goes on from where it stopped: paused at 40 s, it reads about 42 s here, and
        // the five paused seconds are not in it.
        EXPECT_NEAR(Game().play.runTime, clock + 2.0f, 0.1f);
        EXPECT_TRUE(TakeOfferedPair());
        // One pair is two tiles, so this also shows that the presses made during the pause removed
        // nothing later.
        EXPECT_EQ(Game().board.tilesLeft, tiles - 2);
    }
}

TEST_F(ComfortsTest, RestartDealsTheSameLevelAnewWithFreshCounts) {
    StartLevel(1, 4);
    ASSERT_TRUE(TakeOfferedPair());
    Press("Canvas/UiPanel/ButtonHint0");
    Seconds(2.0f);
    // One hint is spent on purpose. The 5 expected after the restart then proves that the count
    // was renewed and not merely left alone.
    ASSERT_EQ(Game().play.hintsLeft, 4);
    Press("Canvas/UiPanel/ButtonPause0");
    Seconds(0.5f);
    Press("Canvas/PausePanel/Box/ButtonRestart");
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame1");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The restart loaded the scene anew, so play and cubes must be bound again before they are
    // read.
    BindRealBoard();
    RunIntro();
    EXPECT_FALSE(play->GamePaused);
    EXPECT_EQ(play->LevelNumber, 4);
    EXPECT_EQ(Game().play.hintsLeft, 5);
    EXPECT_EQ(Game().play.reshufflesLeft, 3);
    EXPECT_FLOAT_EQ(play->RecordLastTime, 0);
    EXPECT_LT(Game().play.runTime, 3.0f);
    // The pair taken before the restart is back on the board.
    EXPECT_EQ(Game().board.tilesLeft, Game().board.tilesDealt);
    // Theme and level are counted from 0 inside and from 1 on screen: theme 1, level 4 reads L2-5.
    EXPECT_EQ(play->HudLevelLabel->text, "L2-5");
}

TEST_F(ComfortsTest, PauseExitStoresTheGameAndOpensTheLevelSelection) {
    StartLevel(0, 2);
    ASSERT_TRUE(TakeOfferedPair());
    Input::KeyPress(Key::Escape);
    Seconds(0.5f);
    Press("Canvas/PausePanel/Box/ButtonPauseExit");
    Frames(3);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ProgressSlot saved = Progress::ReadSlot(Settings::Store(), 0);
    ASSERT_TRUE(saved.InUse());
    EXPECT_EQ(saved.SelLevel, 2);
}

TEST_F(ComfortsTest, PausePanelWorksByKeys) {
    StartLevel(0, 2);
    // One key per frame, so that each press is handled before the next one arrives.
    auto key = [this](Key k) {
        Input::KeyPress(k);
        Frame();
    };
    key(Key::Space);
    ASSERT_TRUE(play->GamePaused);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Canvas/PausePanel/Box/Focus")) << "no frame until a key is used";
    // The first arrow key shows the frame on ButtonResume instead of moving past it, so Return
    // right after it resumes the game.
    key(Key::Down);
    EXPECT_TRUE(Shown("Canvas/PausePanel/Box/Focus"));
    EXPECT_EQ(play->PauseFocus.Current()->name, "ButtonResume");
    key(Key::Return);
    EXPECT_FALSE(play->GamePaused);
    key(Key::Escape);
    ASSERT_TRUE(play->GamePaused);
    Seconds(0.5f);
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(play->PauseFocus.Current()->name, "ButtonPauseExit");
    key(Key::Return);
    Frames(3);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "LevelChallenge");
    // Leaving by keys must store the game just as the exit button does.
    EXPECT_TRUE(Progress::ReadSlot(Settings::Store(), 0).InUse());
}

TEST_F(ComfortsTest, NextLevelFollowsTheThemeThenTheNextThemeAndWrapsAfterTheLast) {
    struct Case {
        int theme, level, nextTheme, nextLevel;
    };
    // Levels count from 0, so 44 is the last of the 45 in theme 0 and leads to level 0 of theme 1.
    // The row {2, 30} stays inside its theme, and {3, 59} wraps to the very first level.
    const Case cases[] = {{0, 0, 0, 1}, {0, 44, 1, 0}, {1, 59, 2, 0}, {2, 30, 2, 31}, {3, 59, 0, 0}};
    for (const Case& c : cases) {
        LevelRef n = NextLevelOf(c.theme, c.level);
        EXPECT_EQ(n.theme, c.nextTheme) << c.theme << "-" << c.level;
        EXPECT_EQ(n.level, c.nextLevel) << c.theme << "-" << c.level;
    }
    EXPECT_EQ(TableName::LevelCount(0), 45);

    // From the final panel of the very last level, the game goes on at 1-1.
    Game().choice.theme = 3;
    Game().choice.level = 59;
    LoadFake("PlayFakeBoard");
    RunIntro();
    play->OnButtonNextLevel();  // the button is hidden until the win, and refuses before it
    Frames(2);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "PlayFakeBoard");
    Game().board.won = true;
    Seconds(1.0f);
    ASSERT_TRUE(Shown("FinalPanal"));
    Press("FinalPanal/ButtonNext");
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame0");
    EXPECT_EQ(Game().choice.theme, 0);
    EXPECT_EQ(Game().choice.level, 0);
    // The next level has to start as a new game, not as the continuation of a saved one.
    EXPECT_FALSE(Game().choice.continueSlot);
    EXPECT_TRUE(Log::Contains("Next Level 0 0"));
}

TEST_F(ComfortsTest, WonLevelOffersTheNextOneAndSaysANewBestTime) {
    // First win: a new best. Then a stored best no time can beat: no line.
    for (float storedBest : {0.0f, 5.0f}) {
        SetUp();
        Audio::ResetRequests();
        // Stored before the level is played, since the win compares its time with this value. 0
        // stands for no record yet.
        Settings::SetFloat("RecordTime0_0", storedBest);
        Game().choice.theme = 0;
        Game().choice.level = 0;
        ASSERT_TRUE(Engine::Get().LoadSceneNow("MainGame0"));
        GameObject* g = GameObject::Create("AutoPlayer");
        // The player object outlives scene loads, which is why it is destroyed below before the
        // next level is opened.
        g->SetKeepAcrossLoads();
        g->AddComponent<AutoPlayer>();
        BindRealBoard();
        // Gives up after 7200 frames, so a player that gets stuck fails the test instead of
        // hanging it.
        for (int i = 0; i < 60 * 120 && !AutoPlayer::Result.done; ++i) Frame();
        ASSERT_TRUE(AutoPlayer::Result.done);
        ASSERT_EQ(Game().play.gameOverType, 2);
        EXPECT_EQ(play->HudRecord->text, storedBest == 0 ? "New best time!" : "") << storedBest;
        // The level was heard: every pick, every pair and the celebration (silent here: no sound device).
        EXPECT_EQ(Audio::Requests(Sound::Pick), 10);
        EXPECT_EQ(Audio::Requests(Sound::Match), 10);
        EXPECT_EQ(Audio::Requests(Sound::Celebration), 1);
        Destroy(g);
        Press("FinalPanal/ButtonNext");
        // Exactly one request: the press on ButtonNext is the first button sound since the counts
        // were reset.
        EXPECT_EQ(Audio::Requests(Sound::Button), 1);
        Frame();
        EXPECT_EQ(Engine::Get().ActiveSceneName(), "MainGame0");
        BindRealBoard();
        RunIntro();
        EXPECT_EQ(play->HudLevelLabel->text, "L1-2");
        EXPECT_EQ(Game().board.tilesLeft, Game().board.tilesDealt);
    }
}

TEST_F(ComfortsTest, PairsCountIsTheBoardsOwnPairSearchAfterPicksAndReshuffles) {
    StartLevel(0, 29);
    const std::string prefix = "Pairs ";
    EXPECT_EQ(PairsText(), prefix + std::to_string(cubes->CountPairs()));
    for (int pair = 0; pair < 6; ++pair) {
        ASSERT_TRUE(TakeOfferedPair()) << pair;
        // One more frame lets the label catch up with the board before the two are compared.
        Frame();
        EXPECT_EQ(PairsText(), prefix + std::to_string(cubes->CountPairs())) << pair;
    }
    for (int shuffle = 0; shuffle < 3; ++shuffle) {
        // Called directly, without waiting for a jam, so the count is checked after a change of
        // layout that removes no pair.
        cubes->AutoReshuffle();
        Frame();
        EXPECT_EQ(PairsText(), prefix + std::to_string(cubes->CountPairs())) << shuffle;
    }
    // In Chinese the same count.
    Game().chinese = true;
    // The language changes in the running scene, and one frame must be enough for the label to
    // follow.
    Frame();
    EXPECT_EQ(PairsText(), "可配对 " + std::to_string(cubes->CountPairs()));
}

}  // namespace
}  // namespace tessera::testing
