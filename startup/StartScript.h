#pragma once
// The start scene's script. It lives for the whole run: it publishes the language flag, sets up the advert
// service, opens the menu, and carries out the advert requests other scenes raise, one at a time.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Countdown.h"
#include "platform/Object.h"

namespace tessera {

class StartScript : public Cloneable<StartScript, Behaviour> {
public:
    // Requests: a scene sets one to true; the scheduler clears it when it takes it up.

    static constexpr int ST_NONE = 0;
    static constexpr int ST_LOADED = 1;
    static constexpr int ST_OPENED = 2;
    static constexpr int ST_CLOSED = 3;
    static constexpr int ST_FAIL = 4;  // the failed-to-load event is not listened to, so this is never set
    static constexpr int ST_FAILED_TO_SHOW = 104;

    // Ad unit identifiers, from the build settings.
    static const std::string AD_BANNER_ID;
    static const std::string AD_INTER_ID;
    static const std::string AD_REWARD_ID;

    // One of the service's advert objects: made on request, dropped when destroyed.
    struct AdvertObject {
        std::string unitId;
    };

    std::string AdAppId = TESSERA_AD_APP_ID;  // APPID
    std::optional<AdvertObject> bannerView;
    std::optional<AdvertObject> interstitialAd;
    std::optional<AdvertObject> rewardedAd;
    float StartTime = 1.5f;
    // The advert step machine (StepCount): one request at a time, the numbers as the logs know them.
    enum class AdStep : int {
        Idle = 0,
        ShowInterstitial = 2000,
        ReloadInterstitial = 2100,
        RequestInterstitial = 2101,
        CloseInterstitial = 2200,
        ReloadBanner = 3100,
        RequestBanner = 3101,
        CloseBanner = 3200,
        ShowRewarded = 5000,
        ReloadRewarded = 5100,
        CloseRewarded = 5200,
    };
    AdStep StepCount = AdStep::Idle;
    Countdown StepTime;
    // The banner and the interstitial report here; nothing in the game listens yet.
    std::vector<std::function<void()>> OnAdLoadedEvent;
    std::vector<std::function<void()>> OnAdFailedToLoadEvent;
    std::vector<std::function<void()>> OnAdOpeningEvent;
    std::vector<std::function<void()>> OnAdClosedEvent;

    void Awake() override;
    void Start() override;
    void Update() override;

    void TakeRequest();
    void RunStep();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void DestroyBanner();
    void DestroyInterstitial();
    void ForgetReward();

    void HandleAdEvent(AdKind kind, AdEvent event, const std::string& detail);
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();
};

}  // namespace tessera
