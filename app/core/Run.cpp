/*
 * Carries the parsed options into the engine and runs it to an exit code. The order of calls
 * matters: ConfigureEngine installs the settings store, PrepareStart reads that store and fills
 * Game().choice, LoadStartScene picks the scene from that choice, and AttachAutoPlayer copies the
 * theme and level from it. The headless loop then runs until a quit request, the built-in player's
 * result, an exit signal or the frame limit, and FinishRun saves and settles the exit code.
 */
#include "app/core/Run.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include "board/SavedGame.h"
#include "menu/MenuScript.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "settings/Preferences.h"
#include "settings/Progress.h"
#include "startup/SaveNotice.h"
#include "startup/StartScript.h"
#include "state/GameState.h"

namespace tessera {

std::string ConfigureEngine(const Options& o) {
    Log::SetVerbose(o.verbose);
    std::string settingsFile = o.settingsFile.empty() ? SqliteSettings::DefaultFile() : o.settingsFile;
    std::string logFile = o.logFile;
    if (logFile.empty()) logFile = (std::filesystem::path(settingsFile).parent_path() / "tessera.log").string();
    std::error_code ec;
    // A failure here is not reported on its own; it shows when SetFile cannot open the log.
    std::filesystem::create_directories(std::filesystem::path(logFile).parent_path(), ec);
    if (!Log::SetFile(logFile))
        std::cerr << "tessera: warning: cannot write the log file " << logFile << "; running without it\n";
    Log::Line("Resources " + Resources::BaseDir());

    if (o.seed)
        Random::Seed(*o.seed);
    else
        Random::SeedFromClock();
    for (const auto& dir : o.resources) {
        if (!std::filesystem::is_directory(dir, ec))
            std::cerr << "tessera: warning: resource folder " << dir << " does not exist; it is not used\n";
        else
            Resources::AddOverlay(dir);
    }
    if (o.lang == "en") Device::SetSystemLanguage("English");
    if (o.lang == "zh") Device::SetSystemLanguage("ChineseSimplified");
    if (o.width > 0 && o.height > 0) Device::SetScreenSize(o.width, o.height);
    Ads::SetService(o.ads == "local" ? MakeLocalAdService() : MakeNoAdService());

    auto store = std::make_unique<SqliteSettings>(settingsFile);
    // Read before the move, which leaves store empty. A refusal does not cut the setup short; it
    // is returned at the end.
    std::string refusal = store->refusal();
    Engine::Get().SetSettings(std::move(store));
    Audio::SetVolume(Preferences::Volume(Settings::Store()));
    Audio::SetMuted(Preferences::Muted(Settings::Store()));
    RegisterGame();
    return refusal;
}

namespace {
std::string PlaySceneOf(int theme) {
    return "MainGame" + std::to_string(theme >= 0 && theme <= 2 ? theme : 3);
}

// Where the menu would put a new game's save: an empty slot if there is one, else the one saved longest ago.
int SlotForNewGame() {
    int oldest = 0;
    long long oldestWhen = -1;
    for (int s = 0; s < ProgressSlotCount; ++s) {
        ProgressSlot p = Progress::ReadSlotListing(Settings::Store(), s, MenuScript::DefMaxLevel);
        if (!p.InUse()) return s;
        // A number for ordering only, not real seconds: each factor is larger than the field it
        // makes room for, such as 13 for months and 32 for days. Year 24, month 12, day 31 gives
        // 10399 before the time is added, and year 25, month 1, day 1 gives 10433, so the later
        // date stays larger.
        long long when =
            ((((p.DateYY * 13LL + p.DateMM) * 32 + p.DateDD) * 24 + p.TimeHH) * 60 + p.TimeMM) * 60 + p.TimeSS;
        // -1 marks that no slot has been compared yet. With equal times the lower slot is kept.
        if (oldestWhen < 0 || when < oldestWhen) {
            oldestWhen = when;
            oldest = s;
        }
    }
    return oldest;
}
}  // namespace

std::string PrepareStart(const Options& o) {
    // A start with --scene or --play skips the start scene, so the language is taken here as it would take it.
    Game().chinese =
        Preferences::UseChinese(Settings::Store(), Device::systemLanguage(), Device::systemLanguageGiven());
    if (o.playTheme <= 0 && o.continueSlot < 0) return "";
    if (o.style >= 0) Game().choice.style = o.style;
    Game().choice.newGameSlot = SlotForNewGame();
    // Tested before --play, so --continue wins when both are given.
    if (o.continueSlot >= 0) {
        ProgressSlot p = Progress::ReadSlotListing(Settings::Store(), o.continueSlot, MenuScript::DefMaxLevel);
        if (!p.InUse()) return "slot " + std::to_string(o.continueSlot) + " holds no saved game";
        // Left as it is: the player may still want it, and a fixed build may read it.
        if (p.Damage.empty()) p.Damage = SavedBoardMismatch(p.SelThemes, p.SelLevel, p.ProgressVal);
        if (!p.Damage.empty())
            return "slot " + std::to_string(o.continueSlot) + " is damaged and cannot be continued: " + p.Damage;
        Game().choice.slot = o.continueSlot;
        Game().choice.theme = p.SelThemes;
        Game().choice.level = p.SelLevel;
        Game().choice.continueSlot = true;
        return "";
    }
    // Players count from 1, the tables from 0: --play 2-3 becomes t = 1, l = 2. The parser has
    // already limited the theme to 1-4, which keeps t within 0-3 for the lookup below.
    int t = o.playTheme - 1, l = o.playLevel - 1;
    if (l < 0 || l >= MenuScript::DefMaxLevel[t])
        return "theme " + std::to_string(o.playTheme) + " has levels 1-" + std::to_string(MenuScript::DefMaxLevel[t]);
    Game().choice.theme = t;
    Game().choice.level = l;
    Game().choice.slot = -1;
    Game().choice.continueSlot = false;
    return "";
}

// --scene wins over --play and --continue. Call it after PrepareStart, since for --continue the
// theme is known only once the slot has been read.
std::string StartSceneName(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    if (o.playTheme > 0 || o.continueSlot >= 0) return PlaySceneOf(Game().choice.theme);
    return std::string(kStartScene);
}

void AttachAutoPlayer(const Options& o) {
    if (!o.autoplay && o.autoplayPairs < 0) return;
    AutoPlayer::ResetStatics();
    GameObject* g = GameObject::Create("AutoPlayer");
    // Keeps the player's object alive when the game changes scenes.
    g->SetKeepAcrossLoads();
    auto* a = g->AddComponent<AutoPlayer>();
    a->ThemeShown = Game().choice.theme + 1;
    a->LevelShown = Game().choice.level + 1;
    a->StopAfterPairs = o.autoplayPairs;
}

bool LoadStartScene(const Options& o) {
    std::string name = StartSceneName(o);
    if (!SceneRegistry::Has(name)) {
        std::string known;
        for (const auto& n : SceneRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
        std::cerr << "tessera: there is no scene named '" << name << "'; the scenes are: " << known << "\n";
        return false;
    }
    // An engine that fails to load a known scene gives false without a message from here.
    if (!Engine::Get().LoadSceneNow(name)) return false;
    SaveNotice::Attach();
    return true;
}

namespace {
volatile std::sig_atomic_t gExitSignal = 0;
extern "C" void OnExitSignal(int sig) {
    // A signal handler may do very little, so it only notes the signal; the run loop sees the flag
    // between frames and the saving happens in FinishRun.
    gExitSignal = sig;
}
}  // namespace

void CatchExitSignals() {
    std::signal(SIGTERM, OnExitSignal);
    std::signal(SIGINT, OnExitSignal);
}

bool ExitSignalled() {
    return gExitSignal != 0;
}

int FinishRun(int status) {
    if (gExitSignal) Log::Line("Signal " + std::to_string(int(gExitSignal)) + ": leaving");
    // Leave comes before Flush so that what it stores is part of the last commit.
    Engine::Get().Leave();
    SettingsStore& store = Settings::Store();
    const bool stored = store.Flush();
    if (AutoPlayer::Result.done) {
        const std::string& line = AutoPlayer::Result.line;
        // rfind with position 0 tests only the start of the line. A line beginning with "saved" is
        // held back when the flush failed; other lines are printed either way.
        if (stored || line.rfind("saved", 0) != 0) std::cout << line << std::endl;
        status = AutoPlayer::Result.exitCode;
    }
    if (!stored) {
        std::cerr << "tessera: progress could not be saved: " << store.SaveProblem() << "\n";
        // Only a status of 0 is replaced, so a failure code from the built-in player is kept.
        if (status == 0) status = 1;
    }
    return status;
}

int RunHeadless(const Options& o) {
    Engine& e = Engine::Get();
    if (!LoadStartScene(o)) return 2;
    AttachAutoPlayer(o);
    long frames = 0;
    // A limit of 0 runs no frame and goes straight to FinishRun; a negative one never stops the
    // loop.
    while (!e.QuitRequested() && !AutoPlayer::Result.done && !ExitSignalled() && (o.frames < 0 || frames < o.frames)) {
        e.Frame(o.frameTime);
        ++frames;
    }
    return FinishRun(0);
}

}  // namespace tessera
