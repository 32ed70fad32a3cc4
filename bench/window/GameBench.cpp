// The real game in an offscreen window at 720 x 1280: levels 1-1, 1-45 and 4-60 with their scenery, interface and
// particles. For each: the time to the first picture of the board, draw calls once settled, and the frame time
// while the camera turns. Prints one line per figure: name, value, goal (the table of make bench reads them).

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "app/window/Gl.h"
#include "app/window/Renderer.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "state/GameState.h"

using namespace tessera;

namespace {

double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void Figure(const std::string& name, double value, const char* unit, const char* goal) {
    std::printf("figure\t%s\t%.3g %s\t%s\n", name.c_str(), value, unit, goal);
}

void Picture(AppWindow& win, const std::string& file = "") {
    Renderer& r = win.renderer();
    r.Prepare(1.0f / 60.0f);
    r.Draw(win.drawableWidth(), win.drawableHeight());
    gl::glFinish();
    if (!file.empty()) win.SaveScreenshot(file);
    win.Swap();
}

bool Load(const std::string& level) {
    Engine::Reset();
    Game().Reset();
    AutoPlayer::ResetStatics();
    Random::Seed(1);
    RegisterGame();
    ParseResult pr = ParseCommandLine({"--play", level, "--seed", "1"});
    return pr.error.empty() && PrepareStart(pr.options).empty() && LoadStartScene(pr.options);
}

}  // namespace

// With a folder given, the last picture of each turn is written there (to compare the looks of the scales).
int main(int argc, char** argv) {
    const std::string shots = argc > 1 ? argv[1] : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetCapture(true);
    double t0 = Now();
    AppWindow win;
    if (!win.Open(720, 1280)) return 1;
    win.SetVsync(false);
    std::printf("OpenGL %s, %dx%d\n", win.glDescription().c_str(), win.drawableWidth(), win.drawableHeight());
    Renderer& r = win.renderer();
    bool first = true;
    for (const char* level : {"1-45", "1-1", "4-60"}) {
        if (!Load(level)) {
            std::fprintf(stderr, "level %s does not load\n", level);
            return 1;
        }
        Engine& e = Engine::Get();
        e.Frame(1.0f / 60.0f);
        Picture(win);
        if (first) Figure("window open to the first play picture, 1-45", (Now() - t0) * 1000.0, "ms", "< 600 ms");
        first = false;
        // The fly-in and the introduction, drawn now and then.
        for (int i = 0; i < 60 * 40; ++i) {
            e.Frame(1.0f / 60.0f);
            if (i % 60 == 0) Picture(win);
        }
        r.Invalidate();
        r.InvalidateShadows();
        Picture(win);
        const RenderStats& s = r.stats();
        Figure(std::string("draw calls, tiles and scenery, ") + level, s.meshDrawCalls, "", "<= 10");
        Figure(std::string("draw calls, shadow map, ") + level, s.shadowDrawCalls, "", "<= 10");
        Figure(std::string("draw calls in all, ") + level, s.drawCalls, "", "");
        // Turning: the same input a drag gives, every frame drawn; at full size and at the default moving scale.
        for (float scale : {1.0f, win.defaultRenderScale()}) {
            r.movingScale = scale;
            const int frames = 90;
            double start = Now();
            for (int i = 0; i < frames; ++i) {
                Game().camera.turnInput = 1.0f;
                e.Frame(1.0f / 60.0f);
                Picture(win, i == frames - 1 && !shots.empty()
                                 ? shots + "/turn-" + level + "-" + std::to_string(scale).substr(0, 4) + ".png"
                                 : "");
            }
            Game().camera.turnInput = 0;
            double ms = (Now() - start) * 1000.0 / frames;
            char name[96];
            std::snprintf(name, sizeof name, "frames per second while turning, %s, scale %.2g", level, scale);
            Figure(name, 1000.0 / ms, "fps", ">= 60");
            if (scale == 1.0f && win.defaultRenderScale() == 1.0f) break;
        }
    }
    Engine::Reset();
    return 0;
}
