#pragma once
// A real game in an offscreen 360x640 window, from a fresh engine and game state with the random generator seeded.

#include <gtest/gtest.h>

#include "app/core/Run.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "state/GameState.h"

namespace tessera {

struct GameWindowTest : ::testing::Test {
    AppWindow win;
    void SetUp() override {
        Engine::Reset();
        Game().Reset();
        AutoPlayer::ResetStatics();
        Random::Seed(1);
        Log::SetCapture(true);
        RegisterGame();
        ASSERT_TRUE(win.Open(360, 640));
    }
    void TearDown() override {
        Engine::Reset();
        Log::SetCapture(false);
    }
};

}  // namespace tessera
