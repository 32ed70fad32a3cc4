/*
 * Turns the advert flags raised in the shared game state into calls on the advert service, and the
 * service's events back into reward values and hook calls. While idle, Update takes at most one
 * raised flag and then runs the current step; reloading a banner or an interstitial goes through a
 * second step after a short wait. Each advert's optional is filled when it is requested, and
 * events for an empty one are dropped. The same Update also counts down to opening the menu.
 */
#include "startup/StartScript.h"

#include <sstream>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "settings/Preferences.h"
#include "state/GameState.h"

namespace tessera {

const std::string StartScript::AD_BANNER_ID = TESSERA_AD_BANNER_UNIT;
const std::string StartScript::AD_INTER_ID = TESSERA_AD_INTERSTITIAL_UNIT;
const std::string StartScript::AD_REWARD_ID = TESSERA_AD_REWARDED_UNIT;

void StartScript::Awake() {
    gameObject()->SetKeepAcrossLoads();
    // The language chosen on the settings page comes before the system's.
    Game().chinese =
        Preferences::UseChinese(Settings::Store(), Device::systemLanguage(), Device::systemLanguageGiven());
}

void StartScript::Start() {
    AdService& ads = Ads::Service();
    ads.SetIOSAppPauseOnBackground(true);
    AdRequestConfiguration config;
    config.testDeviceIds.push_back("SIMULATOR");
    ads.SetRequestConfiguration(config);
    // The service reports every advert to one listener; a destroyed script must not hear it.
    Ref<StartScript> self(this);
    ads.SetListener([self](AdKind kind, AdEvent event, const std::string& detail) {
        if (StartScript* s = self.get()) s->HandleAdEvent(kind, event, detail);
    });
    // The listener is set before this call, so events reported during initialization already have
    // a receiver.
    ads.Initialize(AdAppId);
    Game().ads.rewardStatus = ST_NONE;
}

void StartScript::Update() {
    float dt = Time::deltaTime();
    // The menu is loaded once, because the countdown then stays at or below zero. With updates of
    // 0.5 s, 1.5 becomes 1.0, 0.5 and 0, and the third one loads it.
    if (StartTime > 0) {
        StartTime -= dt;
        if (StartTime <= 0)
            Engine::Get().LoadScene("Menu");
        else
            Engine::Get().WakeIn(StartTime);
    }
    // A flag raised while a reload is waiting stays raised until the machine is idle again. A
    // request taken here starts in this same update.
    if (StepCount == AdStep::Idle) TakeRequest();
    StepTime.Tick(dt);
    RunStep();
}

void StartScript::TakeRequest() {
    // One request per idle tick, in this order; the rest stay raised.
    struct Request {
        bool* flag;
        AdStep step;
    };
    // Showing comes before reloading and closing: if both flags are up, the loaded interstitial is
    // shown before the reload destroys it.
    const Request order[] = {
        {&Game().ads.showInterstitial, AdStep::ShowInterstitial},
        {&Game().ads.reloadInterstitial, AdStep::ReloadInterstitial},
        {&Game().ads.closeInterstitial, AdStep::CloseInterstitial},
        {&Game().ads.reloadBanner, AdStep::ReloadBanner},
        {&Game().ads.closeBanner, AdStep::CloseBanner},
        {&Game().ads.showRewarded, AdStep::ShowRewarded},
        {&Game().ads.reloadRewarded, AdStep::ReloadRewarded},
        {&Game().ads.closeRewarded, AdStep::CloseRewarded},
    };
    // The flag is cleared before its step runs, so raising it again later counts as a new request.
    // Raising it twice before it is taken counts once.
    for (const Request& r : order)
        if (*r.flag) {
            *r.flag = false;
            StepCount = r.step;
            return;
        }
}

void StartScript::RunStep() {
    AdService& ads = Ads::Service();
    switch (StepCount) {
        case AdStep::ShowInterstitial:
            // A show request before the advert arrived is dropped, not remembered.
            if (interstitialAd && ads.IsLoaded(AdKind::Interstitial)) ads.Show(AdKind::Interstitial);
            StepCount = AdStep::Idle;
            break;
        // The old interstitial goes at once and the new load follows in a later update, after the
        // 0.1 s wait. Being away from Idle meanwhile keeps other requests out.
        case AdStep::ReloadInterstitial:
            StepTime.Set(0.1f);
            DestroyInterstitial();
            StepCount = AdStep::RequestInterstitial;
            break;
        case AdStep::RequestInterstitial:
            if (StepTime.Waiting()) break;
            RequestInterstitial();
            StepCount = AdStep::Idle;
            break;
        case AdStep::CloseInterstitial:
            DestroyInterstitial();
            StepCount = AdStep::Idle;
            break;
        // Unlike the interstitial, the old banner is kept during the wait; RequestBanner destroys
        // it just before loading the next.
        case AdStep::ReloadBanner:
            StepTime.Set(0.1f);
            StepCount = AdStep::RequestBanner;
            break;
        case AdStep::RequestBanner:
            if (StepTime.Waiting()) break;
            RequestBanner();
            StepCount = AdStep::Idle;
            break;
        case AdStep::CloseBanner:
            StepTime.Set(0.1f);
            DestroyBanner();
            StepCount = AdStep::Idle;
            break;
        case AdStep::ShowRewarded:
            if (rewardedAd) ads.Show(AdKind::Rewarded);
            StepCount = AdStep::Idle;
            break;
        case AdStep::ReloadRewarded:
            // The reward is cleared before the load, so a status set by the new advert's events
            // cannot be wiped by this reset.
            ForgetReward();
            RequestRewarded();
            StepCount = AdStep::Idle;
            break;
        case AdStep::CloseRewarded:
            ForgetReward();
            StepCount = AdStep::Idle;
            break;
        default:
            break;
    }
}

// The service never gets a show call for the banner: it places a loaded banner at the bottom of the screen itself.
void StartScript::RequestBanner() {
    DestroyBanner();
    // Filled before Load, because HandleAdEvent drops banner events while this is empty, including
    // one reported from inside the call.
    bannerView = AdvertObject{AD_BANNER_ID};
    Ads::Service().Load(AdKind::Banner, AD_BANNER_ID);
}

void StartScript::RequestInterstitial() {
    DestroyInterstitial();
    interstitialAd = AdvertObject{AD_INTER_ID};
    Ads::Service().Load(AdKind::Interstitial, AD_INTER_ID);
}

void StartScript::RequestRewarded() {
    if (rewardedAd) Ads::Service().Destroy(AdKind::Rewarded);
    rewardedAd = AdvertObject{AD_REWARD_ID};
    Ads::Service().Load(AdKind::Rewarded, AD_REWARD_ID);
}

void StartScript::DestroyBanner() {
    // The check makes a repeated call harmless, as when a reload follows a close.
    if (!bannerView) return;
    Ads::Service().Destroy(AdKind::Banner);
    bannerView.reset();
}

void StartScript::DestroyInterstitial() {
    // A reload comes through here twice, from its first step and from RequestInterstitial; the
    // second call finds nothing and returns.
    if (!interstitialAd) return;
    Ads::Service().Destroy(AdKind::Interstitial);
    interstitialAd.reset();
}

void StartScript::ForgetReward() {
    Game().ads.rewardType.clear();
    Game().ads.rewardStatus = ST_NONE;
    Game().ads.rewardAmount = 0;
    Game().ads.rewardEarned = false;
}

namespace {
// Empty functions are skipped because calling one would throw. A hook must not add to or remove
// from the list it is called from, since that can invalidate the running loop.
void Invoke(const std::vector<std::function<void()>>& hook) {
    for (const auto& f : hook)
        if (f) f();
}
}  // namespace

// Rewarded events are turned into values in the shared state, which scenes can poll; banner and
// interstitial events share the same four hook lists, so a hook is not told which of the two it
// was.
void StartScript::HandleAdEvent(AdKind kind, AdEvent event, const std::string& detail) {
    if (kind == AdKind::Rewarded) {
        if (!rewardedAd) return;
        switch (event) {
            case AdEvent::Loaded:
                HandleRewardedAdLoaded();
                break;
            case AdEvent::Shown:
                HandleRewardedAdOpening();
                break;
            case AdEvent::FailedToShow:
                HandleRewardedAdFailedToShow(detail);
                break;
            case AdEvent::Rewarded:
                // The event carries no amount, so the reward is fetched from the service while the
                // event is being handled.
                HandleUserEarnedReward(Ads::Service().LastReward());
                break;
            case AdEvent::Closed:
                HandleRewardedAdClosed();
                break;
            case AdEvent::FailedToLoad:
                break;
        }
        return;
    }
    // Events of an advert already thrown away are not forwarded.
    if (kind == AdKind::Banner ? !bannerView : !interstitialAd) return;
    switch (event) {
        case AdEvent::Loaded:
            Invoke(OnAdLoadedEvent);
            break;
        case AdEvent::FailedToLoad:
            Invoke(OnAdFailedToLoadEvent);
            break;
        case AdEvent::Shown:
            Invoke(OnAdOpeningEvent);
            break;
        case AdEvent::Closed:
            Invoke(OnAdClosedEvent);
            break;
        // There is no hook list for these two, so they end here for banners and interstitials.
        case AdEvent::Rewarded:
        case AdEvent::FailedToShow:
            break;
    }
}

void StartScript::HandleRewardedAdLoaded() {
    Game().ads.rewardStatus = ST_LOADED;
    Log::Line("HandleRewardedAdLoaded event received");
}

void StartScript::HandleRewardedAdOpening() {
    Game().ads.rewardStatus = ST_OPENED;
    Log::Line("HandleRewardedAdOpening event received");
}

void StartScript::HandleRewardedAdFailedToShow(const std::string& message) {
    Game().ads.rewardStatus = ST_FAILED_TO_SHOW;
    Log::Line("HandleRewardedAdFailedToShow event received with message: " + message);
}

// Leaves rewardStatus alone: the reward and the advert's progress are separate values, and the
// reward outlasts closing, until ForgetReward clears it.
void StartScript::HandleUserEarnedReward(const AdReward& reward) {
    Game().ads.rewardType = reward.type;
    Game().ads.rewardAmount = reward.amount;
    Game().ads.rewardEarned = true;
    // A stream writes a whole amount without trailing zeros: 10 is logged as 10, where
    // std::to_string would give 10.000000.
    std::ostringstream amount;
    amount << reward.amount;
    Log::Line("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
}

// Set with or without a reward; rewardEarned tells the two cases apart.
void StartScript::HandleRewardedAdClosed() {
    Game().ads.rewardStatus = ST_CLOSED;
    Log::Line("HandleRewardedAdClosed event received");
}

}  // namespace tessera
