// Every asset the game asks for while its scenes run exists: each scene is opened in each face style and played
// for a while, and nothing may be reported missing.

#include <gtest/gtest.h>

#include "menu/MenuScript.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "state/GameState.h"
#include "tests/play/PlayFixture.h"

namespace tessera::testing {
namespace {

struct SceneCase {
    const char* scene;
    int theme;
};

class ResourcePaths : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ResourcePaths, SceneFindsEveryAssetItAsksFor) {
    const SceneCase& c = GetParam();
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        Engine::Reset();
        ResetAllStatics();
        Device::SetScreenSize(1080, 1920);
        Random::Seed(5);
        Log::SetCapture(true);
        Log::ClearCaptured();
        RegisterGame();
        Game().choice.style = style;
        Game().choice.theme = c.theme;
        Game().choice.level = 2;
        Engine::Get().onUnknownScene = [](const std::string& n) { ADD_FAILURE() << "scene not registered: " << n; };
        ASSERT_TRUE(Engine::Get().LoadSceneNow(c.scene));
        // Long enough for fly-in, the first shape change and a celebration to be asked for.
        for (int i = 0; i < 60 * 12 && Engine::Get().ActiveSceneName() == c.scene; ++i) Engine::Get().Frame(1.0f / 60);
        for (const auto& line : Log::Captured()) EXPECT_EQ(line.rfind("Missing", 0), std::string::npos) << line;
        Log::SetCapture(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ResourcePaths,
                         ::testing::Values(SceneCase{"Start", 0}, SceneCase{"Menu", 0}, SceneCase{"LevelChallenge", 1},
                                           SceneCase{"MainGame0", 0}, SceneCase{"MainGame1", 1},
                                           SceneCase{"MainGame2", 2}, SceneCase{"MainGame3", 3},
                                           SceneCase{"LevelScroll", 0}, SceneCase{"LevelCubeWall", 1},
                                           SceneCase{"LevelCubeSingle", 2}, SceneCase{"LevelCubeRandom", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace tessera::testing
