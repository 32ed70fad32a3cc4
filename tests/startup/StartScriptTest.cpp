/*
 * Runs the start script frame by frame and checks what it leaves behind: the menu load, the
 * language flag, the calls made to the advert service and the reward status. A typical test boots
 * the start scene, sets StartTime to 0 to hold the menu back, raises request flags in Game().ads
 * and steps frames of 0.05 s. The flags are the input; the recorded calls and the advert state are
 * the output. Tests that loop over cases call SetUp and TearDown themselves, so that each case
 * starts from a new engine.
 */
#include <utility>

#include "platform/Render.h"
#include "state/GameState.h"
#include "tests/startup/StartupFixture.h"

namespace tessera::testing {
namespace {

using StartScriptTest = StartupTest;

TEST_F(StartScriptTest, MenuIsLoadedOnceOneAndAHalfSecondsAfterTheStart) {
    struct Case {
        float dt;
        int framesBefore;  // frames that must not yet load the menu
        int framesAfter;   // by then it must have
    };
    for (Case c : {Case{0.25f, 5, 6}, Case{1.0f / 60, 89, 91}, Case{0.5f, 2, 3}}) {
        SCOPED_TRACE(c.dt);
        SetUp();
        Boot();
        Engine::Get().RunFrames(c.framesBefore, c.dt);
        EXPECT_EQ(MenuLoads(), 0);
        Engine::Get().RunFrames(c.framesAfter - c.framesBefore, c.dt);
        EXPECT_EQ(MenuLoads(), 1);
        // Runs well past the load, over 3 s even at the shortest step, to show that it does not
        // repeat.
        Engine::Get().RunFrames(200, c.dt);
        EXPECT_EQ(MenuLoads(), 1);
        EXPECT_EQ(Engine::Get().ActiveSceneName(), "Menu");
        EXPECT_TRUE(unknownScenes.empty());
        TearDown();
    }
}

// Only the two full names count: plain "Chinese" must leave the flag down.
TEST_F(StartScriptTest, ChineseSystemLanguagesRaiseTheChineseFlag) {
    const std::pair<const char*, bool> cases[] = {
        {"ChineseSimplified", true}, {"ChineseTraditional", true}, {"English", false},
        {"Japanese", false},         {"Chinese", false},           {"", false},
    };
    for (auto [language, chinese] : cases) {
        SCOPED_TRACE(language);
        SetUp();
        Game().chinese = !chinese;  // a stale value must not survive
        // Set after SetUp, which puts English back, and before Boot, by whose end the flag must be
        // right.
        Device::SetSystemLanguage(language);
        Boot();
        EXPECT_EQ(Game().chinese, chinese);
        TearDown();
    }
}

TEST_F(StartScriptTest, StartSetsUpTheServiceInOrderAndClearsTheRewardStatus) {
    // A leftover status, so that ST_NONE at the end proves that the start cleared it.
    Game().ads.rewardStatus = StartScript::ST_CLOSED;
    StartScript* s = Boot();
    ASSERT_NE(s, nullptr);
    s->StartTime = 0;
    Engine::Get().Frame(0.05f);
    // The frame numbers are the engine's own here, not counted from a base as in the scheduler
    // test.
    std::vector<AdCall> expected{{1, "SetIOSAppPauseOnBackground on"},
                                 {1, "SetRequestConfiguration SIMULATOR"},
                                 {1, "Initialize " + std::string(TESSERA_AD_APP_ID)}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_NONE);
}

// Flags are raised before the given frame; the frame time 0.05 s makes the 0.1 s waits end at exactly 0.
TEST_F(StartScriptTest, SchedulerServesOneRequestAtATimeInItsOrderWithItsWaits) {
    struct Raise {
        int frame;
        // Points into Game().ads. SetUp and TearDown assign to that struct in place, so the
        // pointers in the table stay good from case to case.
        bool* flag;
    };
    struct Case {
        const char* name;
        std::vector<Raise> raises;
        std::vector<AdCall> calls;
        // Its length also sets how many frames the case runs.
        std::vector<int> raisedAfterFrame;  // flags still waiting after frames 1, 2, ...
    };
    // In the first case the interstitial reload is taken in frame 1, which leaves one flag up; its
    // wait uses frames 2 and 3 and the load comes in 3. The banner is taken in frame 4 and loads
    // in 6. With every flag up, the early interstitial show is dropped in frame 1 (8 flags become
    // 7), the reload is taken in 2 and loads in 4, and the close destroys it in 5. Rewarded loads
    // have no wait: the flag falls and the load comes in the same frame, 11.
    const Case cases[] = {
        {"menu start: interstitial reload before banner reload, raised together",
         {{1, &Game().ads.reloadBanner}, {1, &Game().ads.reloadInterstitial}},
         {{3, "Load Interstitial"}, {6, "Load Banner"}},
         {1, 1, 1, 0, 0, 0, 0}},
        {"a flag raised during a wait is kept",
         {{1, &Game().ads.reloadBanner}, {2, &Game().ads.reloadInterstitial}},
         {{3, "Load Banner"}, {6, "Load Interstitial"}},
         {0, 1, 1, 0, 0, 0, 0}},
        {"every flag at once",
         {{1, &Game().ads.closeRewarded},
          {1, &Game().ads.reloadRewarded},
          {1, &Game().ads.showRewarded},
          {1, &Game().ads.closeBanner},
          {1, &Game().ads.reloadBanner},
          {1, &Game().ads.closeInterstitial},
          {1, &Game().ads.reloadInterstitial},
          {1, &Game().ads.showInterstitial}},
         {{4, "Load Interstitial"},
          {5, "Destroy Interstitial"},
          {8, "Load Banner"},
          {9, "Destroy Banner"},
          {11, "Load Rewarded"}},
         {7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 1, 0, 0}},
        {"a show before the interstitial has loaded is dropped",
         {{1, &Game().ads.showInterstitial}, {1, &Game().ads.reloadInterstitial}},
         {{4, "Load Interstitial"}},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a show once it has loaded",
         {{1, &Game().ads.reloadInterstitial}, {5, &Game().ads.showInterstitial}},
         {{3, "Load Interstitial"}, {5, "Show Interstitial"}},
         {0, 0, 0, 0, 0, 0}},
        {"reload throws the old interstitial away first and waits again",
         {{1, &Game().ads.reloadInterstitial}, {4, &Game().ads.reloadInterstitial}},
         {{3, "Load Interstitial"}, {4, "Destroy Interstitial"}, {6, "Load Interstitial"}},
         {0, 0, 0, 0, 0, 0, 0}},
        {"closing what does not exist asks the service nothing",
         {{1, &Game().ads.closeBanner}, {1, &Game().ads.closeInterstitial}, {1, &Game().ads.showRewarded}},
         {},
         {2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartScript* s = Boot();
        ASSERT_NE(s, nullptr);
        s->StartTime = 0;  // keep the menu out: it raises requests of its own
        // Lets the start make its set-up calls, which are then cleared so that only the
        // scheduler's remain.
        Engine::Get().Frame(0.05f);
        calls.clear();
        // Subtracted from each call below: with a base of 1, a call in engine frame 4 is compared
        // as frame 3.
        long base = Time::frameCount();
        std::vector<int> raised;
        for (int frame = 1; frame <= int(c.raisedAfterFrame.size()); ++frame) {
            for (const Raise& r : c.raises)
                if (r.frame == frame) *r.flag = true;
            Engine::Get().Frame(0.05f);
            raised.push_back(RaisedFlags());
        }
        for (AdCall& call : calls) call.frame -= base;
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(raised, c.raisedAfterFrame);
        // No case may end in the middle of a wait.
        EXPECT_EQ(s->StepCount, StartScript::AdStep::Idle);
        TearDown();
    }
}

TEST_F(StartScriptTest, RequestsUseTheBuildsUnitIdentifiers) {
    StartScript* s = Boot();
    s->StartTime = 0;
    // The cast holds because SetUp installed this type; lastUnit is not part of the AdService
    // interface.
    auto* service = static_cast<RecordingAdService*>(&Ads::Service());
    const std::pair<bool*, const std::string*> cases[] = {
        {&Game().ads.reloadBanner, &StartScript::AD_BANNER_ID},
        {&Game().ads.reloadInterstitial, &StartScript::AD_INTER_ID},
        {&Game().ads.reloadRewarded, &StartScript::AD_REWARD_ID},
    };
    for (auto [flag, unit] : cases) {
        // A marker, so that a load that never happens cannot pass on an identifier left from the
        // case before.
        service->lastUnit = "unset";
        *flag = true;
        // Long enough for the wait: a request taken in the first frame loads in the third.
        Engine::Get().RunFrames(5, 0.05f);
        EXPECT_EQ(service->lastUnit, *unit);
    }
    EXPECT_EQ(StartScript::AD_BANNER_ID, TESSERA_AD_BANNER_UNIT);
    EXPECT_EQ(StartScript::AD_INTER_ID, TESSERA_AD_INTERSTITIAL_UNIT);
    EXPECT_EQ(StartScript::AD_REWARD_ID, TESSERA_AD_REWARDED_UNIT);
}

TEST_F(StartScriptTest, RewardedAdvertWalksThroughItsStatusesAndTheRewardIsForgottenOnRequest) {
    StartScript* s = Boot();
    s->StartTime = 0;
    Engine::Get().Frame(0.05f);
    Game().ads.reloadRewarded = true;
    // One frame is enough, as the fixture's service has a load delay of 0.
    Engine::Get().Frame(0.05f);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_LOADED);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdLoaded event received"));

    Game().ads.showRewarded = true;
    Engine::Get().Frame(0.05f);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_OPENED);
    EXPECT_FALSE(Game().ads.rewardEarned);

    // The player watches to the end and closes it.
    Ads::Service().Close(AdKind::Rewarded);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_CLOSED);
    EXPECT_TRUE(Game().ads.rewardEarned);
    EXPECT_EQ(Game().ads.rewardType, "house");
    EXPECT_EQ(Game().ads.rewardAmount, 1.0);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdRewarded event received for 1 house"));
    EXPECT_TRUE(Log::Contains("HandleRewardedAdClosed event received"));

    Game().ads.closeRewarded = true;
    Engine::Get().Frame(0.05f);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_NONE);
    EXPECT_FALSE(Game().ads.rewardEarned);
    EXPECT_EQ(Game().ads.rewardType, "");
    EXPECT_EQ(Game().ads.rewardAmount, 0.0);
}

TEST_F(StartScriptTest, ReloadingForgetsAnEarnedRewardAndShowingTooEarlyFails) {
    // Must come before Boot. The one-second delay leaves the advert still loading when the show is
    // asked for in the next frame.
    UseRecordingService(1.0f);
    StartScript* s = Boot();
    s->StartTime = 0;
    Game().ads.rewardType = "house";
    Game().ads.rewardAmount = 5;
    Game().ads.rewardEarned = true;
    Game().ads.reloadRewarded = true;
    Engine::Get().Frame(0.05f);
    EXPECT_FALSE(Game().ads.rewardEarned);
    EXPECT_EQ(Game().ads.rewardAmount, 0.0);
    EXPECT_EQ(Game().ads.rewardType, "");

    Game().ads.showRewarded = true;
    Engine::Get().Frame(0.05f);
    EXPECT_EQ(Game().ads.rewardStatus, 104);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdFailedToShow event received with message: not loaded"));
    // 1.5 s, past the load delay: the failed show must not stop the load under way.
    Engine::Get().RunFrames(30, 0.05f);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_LOADED);
}

TEST_F(StartScriptTest, TheNoneServiceNeverShowsAnything) {
    Ads::SetService(MakeNoAdService());
    StartScript* s = Boot();
    bool* flags[] = {&Game().ads.showInterstitial, &Game().ads.reloadInterstitial, &Game().ads.reloadBanner,
                     &Game().ads.reloadRewarded, &Game().ads.showRewarded};
    // Each round lasts 15 frames, while the five requests need about nine by the scheduler's
    // timings, so each round can drain. StartTime is left alone here, so the menu's time also
    // passes during the run.
    for (int round = 0; round < 20; ++round) {
        for (bool* f : flags) *f = true;
        for (int i = 0; i < 15; ++i) {
            Engine::Get().Frame(0.05f);
            for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
                EXPECT_FALSE(Ads::Service().IsLoaded(k));
                EXPECT_FALSE(Ads::Service().IsShowing(k));
            }
        }
    }
    EXPECT_EQ(RaisedFlags(), 0);
    EXPECT_EQ(s->StepCount, StartScript::AdStep::Idle);
    EXPECT_EQ(Game().ads.rewardStatus, StartScript::ST_NONE);
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Banner"));
    EXPECT_FALSE(GameObject::Find("HouseAdverts/Card"));
}

TEST_F(StartScriptTest, SurvivesSceneLoadsAndKeepsServingRequests) {
    SceneRegistry::Register("StartupTestOther", [] { GameObject::Create("Other"); });
    Ref<StartScript> script = Boot();
    ASSERT_TRUE(script);
    Engine::Get().RunFrames(100, 0.05f);  // past the menu load, whether or not "Menu" exists
    Engine::Get().LoadScene("StartupTestOther");
    Engine::Get().Frame(0.05f);
    ASSERT_EQ(Engine::Get().ActiveSceneName(), "StartupTestOther");
    ASSERT_TRUE(script);
    EXPECT_EQ(GameObject::Find("StartScript"), script->gameObject());
    EXPECT_TRUE(GameObject::Find("HouseAdverts"));
    EXPECT_FALSE(GameObject::Find("Main Camera"));

    // Counted here instead of assumed, so the check below asks only that no further load happens.
    int menuLoads = MenuLoads();
    calls.clear();
    Game().ads.reloadBanner = true;
    Engine::Get().RunFrames(10, 0.05f);
    EXPECT_EQ(MenuLoads(), menuLoads);
    // Once the menu exists it has asked for a banner of its own, which the reload replaces first.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, "Load Banner");
    // Every call but the last must be a destroy. Writing `i + 1 < calls.size()` avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].call, "Destroy Banner");
}

}  // namespace
}  // namespace tessera::testing
