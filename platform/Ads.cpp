/*
 * Provides the two offline advert services and holds the one in use. The local service keeps a
 * slot for each kind of advert: Load starts a delay, Tick runs it down, and Show and Close move a
 * loaded advert on and off the screen. Progress is reported to the listener from inside these
 * calls, so the state is updated before each event.
 */
#include "platform/Ads.h"

#include <algorithm>
#include <cmath>

#include "platform/Device.h"
#include "platform/Log.h"

namespace tessera {

namespace {
class NoAdService : public AdService {
public:
    std::string Name() const override { return "none"; }
    void Initialize(const std::string&) override {}
    // The failure is reported before Load returns, so a listener that answers it by calling Load
    // directly would recurse without end.
    void Load(AdKind k, const std::string&) override { Emit(k, AdEvent::FailedToLoad, "no advert service"); }
    bool IsLoaded(AdKind) const override { return false; }
    void Show(AdKind) override {}
    void Hide(AdKind) override {}
    bool IsShowing(AdKind) const override { return false; }
    void Close(AdKind) override {}
    void Tick(float) override {}
};

// House adverts for the game's own styles and themes; nothing leaves the machine.
class LocalAdService : public AdService {
public:
    explicit LocalAdService(float delay) : delay_(delay) {}
    std::string Name() const override { return "local"; }
    void Initialize(const std::string& appId) override {
        Log::Line("Local adverts ready" + std::string(appId.empty() ? "" : " for " + appId));
    }
    void Load(AdKind k, const std::string&) override {
        auto& s = slot(k);
        // A second request is ignored while an advert is ready or on its way; it does not restart
        // the delay.
        if (s.loaded || s.loading >= 0) return;
        s.loading = delay_;
    }
    bool IsLoaded(AdKind k) const override { return slot(k).loaded; }
    void Show(AdKind k) override {
        auto& s = slot(k);
        // A full-screen advert that is not ready reports a failure, while a banner stays silent
        // because Tick shows it on arrival.
        if (!s.loaded && k != AdKind::Banner) Emit(k, AdEvent::FailedToShow, "not loaded");
        if (!s.loaded || s.showing) return;
        s.showing = true;
        Emit(k, AdEvent::Shown);
    }
    // Keeps the advert loaded and sends no event, so Show can bring it back without a new Load.
    void Hide(AdKind k) override { slot(k).showing = false; }
    bool IsShowing(AdKind k) const override { return slot(k).showing; }
    void Close(AdKind k) override {
        auto& s = slot(k);
        if (!s.showing) return;
        s.showing = false;
        if (k != AdKind::Banner) s.loaded = false;  // a full-screen advert is used up once seen
        if (k == AdKind::Rewarded) {
            // Filled in before the event, so a listener can already read LastReward. Rewarded
            // comes before Closed.
            reward_ = {"house", 1};
            Emit(k, AdEvent::Rewarded, reward_.type);
        }
        Emit(k, AdEvent::Closed);
    }
    void Destroy(AdKind k) override { slot(k) = Slot{}; }
    // An adaptive banner: a fixed share of a portrait phone's height, never below 50 pixels.
    float BannerHeight() const override {
        if (!slot(AdKind::Banner).showing) return 0;
        float w = float(Device::screenWidth()), h = float(Device::screenHeight());
        // The tighter side sets the scale: 1080 by 1920 gives 150 pixels, 540 by 960 gives 75, and
        // 320 by 480 would give 38 and is raised to 50.
        return std::max(50.0f, std::round(150.0f * std::min(w / 1080.0f, h / 1920.0f)));
    }
    AdReward LastReward() const override { return reward_; }
    void Tick(float dt) override {
        for (int i = 0; i < 3; ++i) {
            auto& s = slots_[i];
            if (s.loading < 0) continue;
            s.loading -= dt;
            // Done only below zero: a delay of 0.5 with ticks of 0.2 leaves 0.3, 0.1, then -0.1,
            // and loads on the third.
            if (s.loading < 0) {
                s.loading = -1;
                s.loaded = true;
                // The listener may destroy or show the banner in this call, so both flags are
                // checked again below.
                Emit(AdKind(i), AdEvent::Loaded);
                // Banners show as soon as they arrive, the way mobile services place them.
                if (AdKind(i) == AdKind::Banner && s.loaded && !s.showing) {
                    s.showing = true;
                    Emit(AdKind::Banner, AdEvent::Shown);
                }
            }
        }
    }

private:
    struct Slot {
        bool loaded = false, showing = false;
        float loading = -1;
    };
    Slot& slot(AdKind k) { return slots_[int(k)]; }
    const Slot& slot(AdKind k) const { return slots_[int(k)]; }
    Slot slots_[3];
    float delay_;
    AdReward reward_;
};

std::unique_ptr<AdService>& Current() {
    static std::unique_ptr<AdService> s = MakeNoAdService();
    return s;
}
}  // namespace

std::unique_ptr<AdService> MakeNoAdService() {
    return std::make_unique<NoAdService>();
}
std::unique_ptr<AdService> MakeLocalAdService(float loadDelay) {
    return std::make_unique<LocalAdService>(loadDelay);
}

AdService& Ads::Service() {
    return *Current();
}
void Ads::SetService(std::unique_ptr<AdService> s) {
    // Null puts the silent service back, so Service always has an object to return. The old
    // service is destroyed along with its listener, so references to it must not be kept.
    Current() = s ? std::move(s) : MakeNoAdService();
}

}  // namespace tessera
