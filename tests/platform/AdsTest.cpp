/*
 * Checks the two advert services through the events they report and the state they answer with. A
 * test loads an advert, passes time by calling Tick, then shows, closes or destroys it, and
 * compares the recorded events in order. The local service delivers house adverts after a set
 * delay; the other one refuses each load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Ads.h"

using namespace tessera;

namespace {

// The defaulted comparison lets whole event lists be compared with EXPECT_EQ. The listener's text
// argument is not recorded.
struct Heard {
    AdKind kind;
    AdEvent event;
    bool operator==(const Heard&) const = default;
};

// Owns the service and records its events. The listener holds this object's address, so a
// Listening must stay where it was built.
struct Listening {
    std::unique_ptr<AdService> service;
    std::vector<Heard> heard;
    explicit Listening(std::unique_ptr<AdService> s) : service(std::move(s)) {
        service->SetListener([this](AdKind k, AdEvent e, const std::string&) { heard.push_back({k, e}); });
    }
};

// The delay is 0.5: after 0.25 nothing is loaded, after 0.25 + 0.3 = 0.55 both are. The banner's
// Shown follows its own Loaded at once, ahead of the interstitial's Loaded.
TEST(LocalAdService, BannerShowsItselfOnceLoadedAndFullScreenAdvertsWaitForShow) {
    Listening l(MakeLocalAdService(0.5f));
    l.service->Load(AdKind::Banner, "");
    l.service->Load(AdKind::Interstitial, "");
    l.service->Tick(0.25f);
    EXPECT_FALSE(l.service->IsLoaded(AdKind::Banner));
    l.service->Tick(0.3f);
    EXPECT_TRUE(l.service->IsShowing(AdKind::Banner));
    EXPECT_TRUE(l.service->IsLoaded(AdKind::Interstitial));
    EXPECT_FALSE(l.service->IsShowing(AdKind::Interstitial));
    std::vector<Heard> expected{
        {AdKind::Banner, AdEvent::Loaded}, {AdKind::Banner, AdEvent::Shown}, {AdKind::Interstitial, AdEvent::Loaded}};
    EXPECT_EQ(l.heard, expected);
}

TEST(LocalAdService, DestroyDropsLoadedAndLoadingAdverts) {
    Listening l(MakeLocalAdService(0.1f));
    l.service->Load(AdKind::Banner, "");
    l.service->Tick(0.2f);
    ASSERT_TRUE(l.service->IsShowing(AdKind::Banner));
    l.service->Destroy(AdKind::Banner);
    EXPECT_FALSE(l.service->IsShowing(AdKind::Banner));
    EXPECT_FALSE(l.service->IsLoaded(AdKind::Banner));

    l.service->Load(AdKind::Interstitial, "");
    // Destroyed before any tick, so this load is dropped while still waiting.
    l.service->Destroy(AdKind::Interstitial);
    // Drops the banner's events, so that the list can only hold what the cancelled load might
    // report.
    l.heard.clear();
    l.service->Tick(1.0f);
    EXPECT_FALSE(l.service->IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(l.heard.empty());
    // A new load after a destroy takes the full delay again.
    l.service->Load(AdKind::Banner, "");
    // 0.05 is under the delay of 0.1; the next tick makes it 0.15.
    l.service->Tick(0.05f);
    EXPECT_FALSE(l.service->IsLoaded(AdKind::Banner));
    l.service->Tick(0.1f);
    EXPECT_TRUE(l.service->IsShowing(AdKind::Banner));
}

// Both full-screen kinds report the failure at once, without a tick. A banner that is not loaded
// stays silent, so two events come from three calls.
TEST(LocalAdService, ShowingAnUnloadedFullScreenAdvertFails) {
    Listening l(MakeLocalAdService());
    l.service->Show(AdKind::Rewarded);
    l.service->Show(AdKind::Interstitial);
    l.service->Show(AdKind::Banner);
    std::vector<Heard> expected{{AdKind::Rewarded, AdEvent::FailedToShow},
                                {AdKind::Interstitial, AdEvent::FailedToShow}};
    EXPECT_EQ(l.heard, expected);
    EXPECT_FALSE(l.service->IsShowing(AdKind::Rewarded));
}

// The reward is reported on closing, not on showing, and before Closed, so a listener that waits
// for Closed already knows of it. Another showing needs a new load.
TEST(LocalAdService, ClosingARewardedAdvertGrantsTheHouseRewardAndUsesItUp) {
    Listening l(MakeLocalAdService(0));
    EXPECT_EQ(l.service->LastReward().amount, 0);
    l.service->Load(AdKind::Rewarded, "");
    l.service->Tick(0.01f);
    l.service->Show(AdKind::Rewarded);
    l.service->Close(AdKind::Rewarded);
    std::vector<Heard> expected{{AdKind::Rewarded, AdEvent::Loaded},
                                {AdKind::Rewarded, AdEvent::Shown},
                                {AdKind::Rewarded, AdEvent::Rewarded},
                                {AdKind::Rewarded, AdEvent::Closed}};
    EXPECT_EQ(l.heard, expected);
    EXPECT_EQ(l.service->LastReward().type, "house");
    EXPECT_EQ(l.service->LastReward().amount, 1);
    EXPECT_FALSE(l.service->IsLoaded(AdKind::Rewarded));
}

// Each kind gives exactly one event, FailedToLoad. Show adds none, unlike the local service, which
// reports FailedToShow for full-screen kinds.
TEST(NoAdService, EveryLoadFailsAndNothingEverShows) {
    Listening l(MakeNoAdService());
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        l.service->Load(k, "unit");
        l.service->Tick(10);
        l.service->Show(k);
        EXPECT_FALSE(l.service->IsLoaded(k));
        EXPECT_FALSE(l.service->IsShowing(k));
    }
    std::vector<Heard> expected{{AdKind::Banner, AdEvent::FailedToLoad},
                                {AdKind::Interstitial, AdEvent::FailedToLoad},
                                {AdKind::Rewarded, AdEvent::FailedToLoad}};
    EXPECT_EQ(l.heard, expected);
}

}  // namespace
