#pragma once
// Adverts behind one interface. Two services: one that never loads (the default) and an offline one with house adverts.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Shown, Closed, Rewarded, FailedToShow };

// What the player earned by watching a rewarded advert.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Request settings a real service applies to every advert; child-directed treatment unset means unspecified.
struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    std::optional<bool> tagForChildDirectedTreatment;
};

class AdService {
public:
    using Listener = std::function<void(AdKind, AdEvent, const std::string& detail)>;
    virtual ~AdService() = default;
    virtual std::string Name() const = 0;
    virtual void Initialize(const std::string& appId) = 0;
    // Set-up a real mobile service takes before Initialize; neither offline service has a use for them.
    virtual void SetIOSAppPauseOnBackground(bool) {}
    virtual void SetRequestConfiguration(const AdRequestConfiguration&) {}
    virtual void Load(AdKind kind, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    virtual void Show(AdKind kind) = 0;
    virtual void Hide(AdKind kind) = 0;
    virtual bool IsShowing(AdKind kind) const = 0;
    // The player closed a full-screen advert (a button in the local service's card).
    virtual void Close(AdKind kind) = 0;
    // Throws the advert away, loaded or loading; the next Load starts afresh.
    virtual void Destroy(AdKind kind) { Hide(kind); }
    // Pixels of the strip at the bottom of the screen that a showing banner covers; 0 while none shows.
    virtual float BannerHeight() const { return 0; }
    // The reward of the last rewarded advert watched to its end.
    virtual AdReward LastReward() const { return {}; }
    // Advances simulated delays.
    virtual void Tick(float dt) = 0;
    void SetListener(Listener l) { listener_ = std::move(l); }

protected:
    void Emit(AdKind k, AdEvent e, const std::string& d = "") {
        if (listener_) listener_(k, e, d);
    }
    Listener listener_;
};

std::unique_ptr<AdService> MakeNoAdService();
// Offline house adverts: a load succeeds after loadDelay seconds; a loaded banner shows itself until destroyed.
std::unique_ptr<AdService> MakeLocalAdService(float loadDelay = 0.5f);

struct Ads {
    static AdService& Service();
    static void SetService(std::unique_ptr<AdService> s);
};

}  // namespace tessera
