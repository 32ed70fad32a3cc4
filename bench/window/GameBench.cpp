// The real game in an offscreen window at 720 x 1280: levels 1-1, 1-45 and 4-60 with their scenery, interface and
// particles. For each: the time to the first picture of the board, draw calls once settled, and the frame time
// while the camera turns. Prints one line per figure: name, value, goal (the table of make bench reads them).

#include <SDL.h>
#include <time.h>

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

// Processor seconds of this thread (the one that drives OpenGL) and of the whole process (with the rasteriser's).
double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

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
    // TESSERA_BENCH_LEVELS="4-60 1-45" and TESSERA_BENCH_FRAMES=600 narrow a run down for a profiler.
    std::vector<std::string> levels = {"1-45", "1-1", "4-60"};
    if (const char* only = std::getenv("TESSERA_BENCH_LEVELS"); only && *only) {
        levels.clear();
        std::string list = only;
        for (size_t at = 0; at < list.size();) {
            size_t end = list.find(' ', at);
            if (end == std::string::npos) end = list.size();
            if (end > at) levels.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    int turnFrames = 90;
    if (const char* f = std::getenv("TESSERA_BENCH_FRAMES"); f && std::atoi(f) > 0) turnFrames = std::atoi(f);
    for (const std::string& level : levels) {
        if (!Load(level)) {
            std::fprintf(stderr, "level %s does not load\n", level.c_str());
            return 1;
        }
        Engine& e = Engine::Get();
        e.Frame(1.0f / 60.0f);
        Picture(win);
        if (first) Figure("window open to the first play picture, " + level, (Now() - t0) * 1000.0, "ms", "< 600 ms");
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
        Figure("draw calls, tiles and scenery, " + level, s.meshDrawCalls, "", "<= 10");
        Figure("draw calls, shadow map, " + level, s.shadowDrawCalls, "", "<= 10");
        Figure("draw calls in all, " + level, s.drawCalls, "", "");
        std::printf("scene\t%s: %d instances, %ld triangles, %d enclosed skipped\n", level.c_str(), s.instances,
                    s.triangles, s.hiddenEnclosed);
        // Turning: the same input a drag gives, every frame drawn; at full size and at the default moving scale.
        std::vector<float> scales = {1.0f, win.defaultRenderScale()};
        if (const char* only = std::getenv("TESSERA_BENCH_SCALE"); only && std::atof(only) > 0)
            scales = {float(std::atof(only))};
        for (float scale : scales) {
            r.movingScale = scale;
            const int frames = turnFrames;
            // Where a frame goes: the engine, collecting the scene, issuing the draws, and the wait for the
            // rasteriser and the swap.
            double engineS = 0, prepareS = 0, drawS = 0, finishS = 0;
            double start = Now(), thread0 = ThreadCpu(), process0 = ProcessCpu();
            for (int i = 0; i < frames; ++i) {
                Game().camera.turnInput = 1.0f;
                double a = Now();
                e.Frame(1.0f / 60.0f);
                double b = Now();
                r.Prepare(1.0f / 60.0f);
                double c = Now();
                r.Draw(win.drawableWidth(), win.drawableHeight());
                double d = Now();
                gl::glFinish();
                if (i == frames - 1 && !shots.empty())
                    win.SaveScreenshot(shots + "/turn-" + level + "-" + std::to_string(scale).substr(0, 4) + ".png");
                win.Swap();
                engineS += b - a;
                prepareS += c - b;
                drawS += d - c;
                finishS += Now() - d;
            }
            Game().camera.turnInput = 0;
            double ms = (Now() - start) * 1000.0 / frames;
            double threadMs = (ThreadCpu() - thread0) * 1e3 / frames,
                   processMs = (ProcessCpu() - process0) * 1e3 / frames;
            char name[96];
            std::snprintf(name, sizeof name, "frames per second while turning, %s, scale %.2g", level.c_str(), scale);
            Figure(name, 1000.0 / ms, "fps", ">= 60");
            std::printf(
                "split\t%s scale %.2g: engine %.2f ms, prepare %.2f ms, draw calls %.2f ms, finish+swap %.2f ms; cpu "
                "main %.2f ms, all threads %.2f ms\n",
                level.c_str(), scale, engineS * 1e3 / frames, prepareS * 1e3 / frames, drawS * 1e3 / frames,
                finishS * 1e3 / frames, threadMs, processMs);
            if (scale == 1.0f && win.defaultRenderScale() == 1.0f) break;
        }
    }
    Engine::Reset();
    return 0;
}
