/*
 * Common ground for the startup tests: it resets the engine and the shared game state, then puts a
 * recording service in front of the local one. Requests are noted with their frame number and most
 * are passed on, while events travel back through the wrapper to its listener. The notes land in
 * the fixture's own list, so the service must be gone before the fixture is. Tests change the
 * service or language first, then call Boot, then run frames.
 */
#pragma once
// A fresh engine with the start scene, and an advert service that writes down what it is asked to do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "scenes/Game.h"
#include "startup/StartScript.h"
#include "state/GameState.h"

namespace tessera::testing {

// The switch has no default, so compilers can warn when a kind is added; the last return covers
// values outside the enum.
inline const char* KindName(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    return "?";
}

struct AdCall {
    long frame;
    std::string call;
    bool operator==(const AdCall&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print calls when a comparison fails.
inline void PrintTo(const AdCall& c, std::ostream* os) {
    *os << "{" << c.frame << ", \"" << c.call << "\"}";
}

// The offline service, with every request it receives written down by frame number.
class RecordingAdService : public AdService {
public:
    RecordingAdService(float loadDelay, std::vector<AdCall>* calls)
        : inner_(MakeLocalAdService(loadDelay)), calls_(calls) {
        // Passes the inner service's events on as this one's own; without it a listener on the
        // wrapper would hear nothing.
        inner_->SetListener([this](AdKind k, AdEvent e, const std::string& d) { Emit(k, e, d); });
    }
    std::string Name() const override { return inner_->Name(); }
    // Noted only, like the request configuration below: neither reaches the inner service.
    void SetIOSAppPauseOnBackground(bool on) override {
        Note(std::string("SetIOSAppPauseOnBackground ") + (on ? "on" : "off"));
    }
    void SetRequestConfiguration(const AdRequestConfiguration& c) override {
        std::string devices;
        // Each identifier brings its own leading space, giving "SetRequestConfiguration SIMULATOR"
        // for a single device.
        for (auto& d : c.testDeviceIds) devices += " " + d;
        Note("SetRequestConfiguration" + devices + (c.tagForChildDirectedTreatment ? " child-directed set" : ""));
    }
    void Initialize(const std::string& appId) override {
        Note("Initialize " + appId);
        inner_->Initialize(appId);
    }
    void Load(AdKind k, const std::string& unitId) override {
        // Noted before it is passed on, so the request is on record ahead of whatever the inner
        // service does with it.
        Note(std::string("Load ") + KindName(k));
        lastUnit = unitId;
        inner_->Load(k, unitId);
    }
    bool IsLoaded(AdKind k) const override { return inner_->IsLoaded(k); }
    void Show(AdKind k) override {
        Note(std::string("Show ") + KindName(k));
        inner_->Show(k);
    }
    // Hide and Close leave no note, so expected call lists never contain them.
    void Hide(AdKind k) override { inner_->Hide(k); }
    bool IsShowing(AdKind k) const override { return inner_->IsShowing(k); }
    void Close(AdKind k) override { inner_->Close(k); }
    void Destroy(AdKind k) override {
        Note(std::string("Destroy ") + KindName(k));
        inner_->Destroy(k);
    }
    AdReward LastReward() const override { return inner_->LastReward(); }
    float BannerHeight() const override { return inner_->BannerHeight(); }
    void Tick(float dt) override { inner_->Tick(dt); }

    std::string lastUnit;

private:
    void Note(std::string what) { calls_->push_back({Time::frameCount(), std::move(what)}); }
    std::unique_ptr<AdService> inner_;
    // Not owned: it points at the fixture's list.
    std::vector<AdCall>* calls_;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Game().ads = {};
        Game().chinese = false;
        // Read before the language is overwritten, so TearDown can put it back.
        savedLanguage_ = Device::systemLanguage();
        Device::SetSystemLanguage("English");
        Log::SetCapture(true);
        Log::ClearCaptured();
        RegisterGame();
        calls.clear();
        unknownScenes.clear();
        Engine::Get().onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
        UseRecordingService(0);
    }
    void TearDown() override {
        // Drops the service while the list it writes to still exists.
        Ads::SetService(nullptr);
        Device::SetSystemLanguage(savedLanguage_);
        Log::SetCapture(false);
        Game().ads = {};
        Game().chinese = false;
    }

    // Replaces the service but keeps the calls noted so far.
    void UseRecordingService(float loadDelay) {
        Ads::SetService(std::make_unique<RecordingAdService>(loadDelay, &calls));
    }
    // Returns null when the object or the component is missing. A failed load does not stop the
    // test here, so callers check the pointer.
    StartScript* Boot() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow(kStartScene));
        GameObject* g = GameObject::Find("StartScript");
        return g ? g->GetComponent<StartScript>() : nullptr;
    }
    // Loads of "Menu" that happened.
    static int MenuLoads() {
        int n = 0;
        // Counts captured log lines, so it relies on SetUp having turned capture on and emptied
        // it.
        for (auto& line : Log::Captured()) n += line == "Scene Menu";
        return n;
    }
    // Each raised flag adds 1, so the result runs from 0 to 8.
    static int RaisedFlags() {
        return Game().ads.showInterstitial + Game().ads.reloadInterstitial + Game().ads.closeInterstitial +
               Game().ads.reloadBanner + Game().ads.closeBanner + Game().ads.showRewarded + Game().ads.reloadRewarded +
               Game().ads.closeRewarded;
    }

    std::vector<AdCall> calls;
    std::vector<std::string> unknownScenes;

private:
    std::string savedLanguage_;
};

}  // namespace tessera::testing
