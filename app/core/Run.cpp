#include "app/core/Run.h"

#include <filesystem>
#include <iostream>

#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "scenes/Game.h"

namespace tessera {

void ConfigureEngine(const Options& o) {
    Log::SetVerbose(o.verbose);
    std::string settingsFile = o.settingsFile.empty() ? SqliteSettings::DefaultFile() : o.settingsFile;
    std::string logFile = o.logFile;
    if (logFile.empty()) logFile = (std::filesystem::path(settingsFile).parent_path() / "tessera.log").string();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(logFile).parent_path(), ec);
    Log::SetFile(logFile);

    if (o.seed)
        Random::Seed(*o.seed);
    else
        Random::SeedFromClock();
    for (const auto& dir : o.resources) Resources::AddOverlay(dir);
    if (o.lang == "en") Device::SetSystemLanguage("English");
    if (o.lang == "zh") Device::SetSystemLanguage("ChineseSimplified");
    if (o.width > 0 && o.height > 0) Device::SetScreenSize(o.width, o.height);
    Ads::SetService(o.ads == "local" ? MakeLocalAdService() : MakeNoAdService());

    auto store = std::make_unique<SqliteSettings>(settingsFile);
    Engine::Get().SetSettings(std::move(store));
    RegisterGame();
}

std::string StartSceneName(const Options& o) {
    return o.scene.empty() ? std::string(kStartScene) : o.scene;
}

int RunHeadless(const Options& o) {
    Engine& e = Engine::Get();
    bool unknownScene = false;
    e.onUnknownScene = [&](const std::string& name) {
        Log::Error("scene '" + name + "' is not part of this build");
        unknownScene = true;
    };
    if (!e.LoadSceneNow(StartSceneName(o))) return 2;
    long frames = 0;
    while (!e.QuitRequested() && !unknownScene && (o.frames < 0 || frames < o.frames)) {
        e.Frame(o.frameTime);
        ++frames;
    }
    e.NotifyQuit();
    return 0;
}

}  // namespace tessera
