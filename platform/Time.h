#pragma once
// Frame time, game time and real time, as the game's countdowns read them.

namespace tessera {

struct Time {
    static float deltaTime();  // game time of the current frame (scaled)
    static float unscaledDeltaTime();
    static float time();                  // game time since start of the run
    static float realtimeSinceStartup();  // wall-clock seconds (headless: follows the fixed frame time)
    static float timeScale();
    static void SetTimeScale(float s);
    static long frameCount();
};

}  // namespace tessera
