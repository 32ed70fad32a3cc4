/*
 * Resets the engine, runs two frames and checks the count.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
TEST(Smoke, EngineRuns) {
    tessera::Engine::Reset();
    tessera::Engine::Get().RunFrames(2);
    EXPECT_EQ(tessera::Engine::Get().frameCount, 2);
}
