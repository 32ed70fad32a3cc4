// A player's whole way through the game, headless, every step a tap at a screen position: from the start scene
// through the menu and the level pages into a play scene and back, with the real scenes and the real board.

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/Settings.h"
#include "scenes/MenuScenes.h"
#include "scenes/StartScene.h"
#include "state/GameState.h"
#include "tests/menu/MenuTestKit.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/SettingsFile.h"

namespace tessera::testing {
namespace {

const std::string kLevelButtons = "Canvas/UiPanel/lvg_button";

class JourneyTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        ResetAllStatics();
        // Every scene the player passes through is the game's own; nothing stands in for one.
        RegisterStartScene();
        RegisterMenuScenes();
        RegisterPlayScenes();
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        Engine::Reset();
    }

    // A new run of the game on the settings file, as the binary starts it: the start scene first.
    void Launch(const std::string& settingsFile) {
        Engine::Reset();
        ResetAllStatics();
        Random::Seed(3);
        Engine::Get().SetSettings(std::make_unique<SqliteSettings>(settingsFile));
        Engine::Get().onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
        ASSERT_TRUE(Engine::Get().LoadSceneNow(kStartScene));
    }
    // The start scene hands over to the menu 1.5 s after it starts, not before.
    void ReachMenu() {
        Wait(1.4f);
        ASSERT_EQ(Scene(), kStartScene);
        Wait(0.2f);
        ASSERT_EQ(Scene(), "Menu");
        Frames(1);
        ASSERT_NE(Menu(), nullptr);
    }
    // Theme play button, then a level button: the play scene of that theme runs the level.
    void ChooseLevel(int theme, int button) {
        Tap("Menu/Canvas/PB_Play" + std::to_string(theme));
        ASSERT_EQ(Scene(), "LevelChallenge");
        Frames(1);  // the first page is drawn by the step machine
        Tap(kLevelButtons + std::to_string(button));
        Wait(0.2f);
        ASSERT_EQ(Scene(), "MainGame" + std::to_string(theme));
    }
    // The built-in player taps tiles at their screen positions through the engine's input until it reports.
    AutoPlayer* StartPlayer(int theme, int level, int stopAfterPairs) {
        AutoPlayer::ResetStatics();
        auto* p = GameObject::Create("Player")->AddComponent<AutoPlayer>();
        p->ThemeShown = theme + 1;
        p->LevelShown = level + 1;
        p->StopAfterPairs = stopAfterPairs;
        return p;
    }
    static std::string RecordText(int button) {
        GameObject* g = GameObject::Find(kLevelButtons + std::to_string(button) + "/lv_val");
        UiText* t = g ? g->GetComponent<UiText>() : nullptr;
        return t ? t->text : "<missing>";
    }
    static PlayScript* Play() {
        for (auto& r : Engine::Get().Roots())
            if (auto* p = r->GetComponentInChildren<PlayScript>()) return p;
        return nullptr;
    }
    // Every tile on the board by its name: shape, tile index, face and cell.
    static std::vector<std::string> Tiles() {
        std::vector<std::string> out;
        std::vector<GameObject*> todo;
        for (auto& r : Engine::Get().Roots())
            if (r->Alive() && r->activeSelf()) todo.push_back(r.get());
        while (!todo.empty()) {
            GameObject* g = todo.back();
            todo.pop_back();
            if (g->name.rfind("MJ:", 0) == 0) out.push_back(g->name);
            for (int i = 0; i < g->transform().childCount(); ++i) {
                GameObject* c = g->transform().GetChild(i)->gameObject();
                if (c->activeSelf()) todo.push_back(c);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(JourneyTest, WonLevelShowsItsRecordOnItsButton) {
    TempDir dir;
    Launch(dir.File("settings.db"));
    ReachMenu();
    ChooseLevel(0, 0);

    StartPlayer(0, 0, -1);
    for (int i = 0; i < 60 * 60 * 10 && !AutoPlayer::Result.done; ++i) Frames(1);
    ASSERT_TRUE(AutoPlayer::Result.done);
    ASSERT_EQ(AutoPlayer::Result.line.rfind("won 1-1 ", 0), 0u) << AutoPlayer::Result.line;
    float best = Get(Settings::Store(), Keys::RecordTime(0, 0));
    EXPECT_FLOAT_EQ(best, Game().play.runTime);
    EXPECT_GE(best, 5.0f);
    EXPECT_EQ(Get(Settings::Store(), Keys::RecordCount(0, 0)), 1);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%02d:%02d(1)", int(best / 60), int(best) % 60);

    // The final panel's exit leads back to the level pages, where the level's button carries its record.
    Wait(0.6f);
    Tap("FinalPanal/ButtonExit");
    Frames(2);
    ASSERT_EQ(Scene(), "LevelChallenge");
    EXPECT_EQ(RecordText(0), shown);
    EXPECT_EQ(RecordText(1), "");
    // A won game leaves no saved game behind.
    EXPECT_FALSE(Progress::ReadSlotListing(Settings::Store(), 4, MenuScript::DefMaxLevel).InUse());

    // Home to the menu and into the theme again: the record is read back from the store.
    Wait(0.3f);
    Tap("Canvas/UiPanel/PB_Home");
    ASSERT_EQ(Scene(), "Menu");
    Frames(1);
    EXPECT_FALSE(Visible("Menu/Canvas/PB_Continue"));
    Tap("Menu/Canvas/PB_Play0");
    ASSERT_EQ(Scene(), "LevelChallenge");
    Frames(1);
    EXPECT_EQ(RecordText(0), shown);
    EXPECT_TRUE(unknownScenes.empty());
}

TEST_F(JourneyTest, GameLeftMidwayIsContinuedOnTheSameBoardAfterARestart) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    Launch(file);
    ReachMenu();
    EXPECT_FALSE(Visible("Menu/Canvas/PB_Continue"));
    ChooseLevel(0, 2);

    // Three pairs, then the player's exit button; the board as it stood when the exit was pressed.
    StartPlayer(0, 2, 3);
    std::vector<std::string> atExit;
    int cardsAtExit = -1;
    for (int i = 0; i < 60 * 60 * 5 && !AutoPlayer::Result.done; ++i) {
        if (Scene() == "MainGame0") {
            atExit = Tiles();
            cardsAtExit = Game().board.tilesLeft;
        }
        Frames(1);
    }
    ASSERT_TRUE(AutoPlayer::Result.done);
    EXPECT_EQ(AutoPlayer::Result.line, "saved 1-3 pairs 3 slot 4");
    ASSERT_FALSE(atExit.empty());
    EXPECT_EQ(int(atExit.size()), cardsAtExit);
    EXPECT_EQ(cardsAtExit, Game().board.tilesDealt - 6);
    Frames(1);
    ASSERT_EQ(Scene(), "LevelChallenge");

    // Home: the menu now offers the saved game.
    Wait(0.3f);
    Tap("Canvas/UiPanel/PB_Home");
    ASSERT_EQ(Scene(), "Menu");
    Frames(1);
    EXPECT_TRUE(Visible("Menu/Canvas/PB_Continue"));

    // The game is closed and started again on the same file: what was saved has to be on disk.
    Launch(file);
    ReachMenu();
    ASSERT_TRUE(Visible("Menu/Canvas/PB_Continue"));
    Tap("Menu/Canvas/PB_Continue");
    Wait(0.5f);
    const std::string entry = "Menu/Canvas/ProgressPanel/Panel/PbProgress0";
    GameObject* levelText = GameObject::Find(entry + "/LevelText");
    ASSERT_NE(levelText, nullptr);
    EXPECT_EQ(levelText->GetComponent<UiText>()->text, "Level: 1-3");
    EXPECT_EQ(GameObject::Find("Menu/Canvas/ProgressPanel/Panel/PbProgress1"), nullptr);
    Tap(entry);
    Frames(1);
    ASSERT_EQ(Scene(), "MainGame0");

    PlayScript* play = Play();
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 60 * 10 && !play->PlayStarted; ++i) Frames(1);
    ASSERT_TRUE(play->PlayStarted);
    EXPECT_EQ(Game().choice.level, 2);
    EXPECT_EQ(Game().board.tilesLeft, cardsAtExit);
    EXPECT_EQ(Tiles(), atExit);
    EXPECT_TRUE(unknownScenes.empty());
}

TEST_F(JourneyTest, EveryExitOfTheStartMenusAndPlayScenesLandsOnARegisteredScene) {
    auto intro = [this] {
        PlayScript* p = Play();
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 60 * 10 && !(p->PlayStarted && !p->BusyTime.Waiting()); ++i) Frames(1);
        ASSERT_TRUE(p->PlayStarted);
    };
    auto continueSlot = [this] {
        Tap("Menu/Canvas/PB_Continue");
        Wait(0.5f);
        Tap("Menu/Canvas/ProgressPanel/Panel/PbProgress0");
    };
    struct Row {
        std::string exit;
        int theme;  // the menu's theme, or the saved game's when withSlot
        std::string from;
        std::function<void()> act;
        std::string to;
        bool withSlot = false;
    };
    std::vector<Row> rows = {{"start scene's timer", 0, kStartScene, [this] { Wait(1.6f); }, "Menu"},
                             // Damaged: listed, but the tap leaves the player in the menu.
                             {"slot of a theme beyond the last", 7, "Menu", continueSlot, "Menu", true}};
    for (int t = 0; t < 4; ++t) {
        std::string play = "MainGame" + std::to_string(t);
        rows.push_back({"theme play button", t, "Menu", [this, t] { Tap("Menu/Canvas/PB_Play" + std::to_string(t)); },
                        "LevelChallenge"});
        rows.push_back({"slot entry", t, "Menu", continueSlot, play, true});
        rows.push_back({"level button", t, "LevelChallenge", [this] { Tap(kLevelButtons + "4"), Wait(0.2f); }, play});
        rows.push_back(
            {"random button", t, "LevelChallenge", [this] { Tap("Canvas/UiPanel/PB_Random"), Wait(0.2f); }, play});
        rows.push_back({"home button", t, "LevelChallenge", [this] { Tap("Canvas/UiPanel/PB_Home"); }, "Menu"});
        rows.push_back({"Escape", t, "LevelChallenge", [this] { Escape(); }, "Menu"});
        rows.push_back(
            {"exit button", t, play, [this, intro] { intro(), Tap("ButtonExit0"), Frames(1); }, "LevelChallenge"});
        rows.push_back({"play again", t, play, [this, intro] { intro(), Play()->OnButtonAgain(), Frames(2); }, play});
    }

    for (const Row& r : rows) {
        SCOPED_TRACE(r.from + " " + std::to_string(r.theme) + ": " + r.exit);
        SetUp();
        ASSERT_TRUE(SceneRegistry::Has(r.to));
        if (r.withSlot)
            StoreSlot({2, {2024, 3, 7, 14, 5, 9}, r.theme, 0});
        else
            Game().choice.theme = r.theme;
        Open(r.from);
        Frames(1);
        int loadsBefore = SceneLoads(r.to);
        r.act();
        EXPECT_EQ(Scene(), r.to);
        if (r.to != r.from) {
            EXPECT_GT(SceneLoads(r.to), loadsBefore);
        }
        EXPECT_TRUE(unknownScenes.empty());
    }
}

}  // namespace
}  // namespace tessera::testing
