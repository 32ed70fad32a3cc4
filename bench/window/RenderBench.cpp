// Frame cost of the window backend on the demo scene of about 2,000 tiles at 720 x 1280: batched and ordered
// against one draw call per renderer, and the processor time of a frame loop while nothing moves.
// Runs offscreen unless SDL_VIDEODRIVER says otherwise.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "app/window/Gl.h"
#include "app/window/Renderer.h"
#include "app/window/Window.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"

using namespace tessera;

namespace {
AppWindow* gWin = nullptr;
double gBatchedMs = 0, gNaiveMs = 0;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// turn: the camera turns a little every frame (a drag); otherwise every frame counts as if tiles moved.
void DrawFrames(benchmark::State& state, bool batching, double* meanMs, bool turn = false) {
    Renderer& r = gWin->renderer();
    r.batching = batching;
    long frames = 0;
    double total = 0;
    for (auto _ : state) {
        Uint64 t0 = SDL_GetPerformanceCounter();
        Engine::Get().Frame(1.0f / 60.0f);
        if (turn) {
            if (Camera* cam = Camera::main()) cam->transform().RotateAround({0, 3, 0}, Vec3::Up(), 0.5f);
        } else {
            r.Invalidate();
            r.InvalidateShadows();
        }
        r.Prepare(1.0f / 60.0f);
        r.Draw(gWin->drawableWidth(), gWin->drawableHeight());
        // Offscreen swaps do not wait for the picture: finish it inside the measured time.
        gl::glFinish();
        gWin->Swap();
        total += double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
        ++frames;
    }
    const RenderStats& s = r.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["hidden_enclosed"] = s.hiddenEnclosed;
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    *meanMs = frames ? total / double(frames) * 1000.0 : 0;
    r.batching = true;
}

void BM_FrameBatched(benchmark::State& state) {
    DrawFrames(state, true, &gBatchedMs);
}
void BM_FrameNaive(benchmark::State& state) {
    DrawFrames(state, false, &gNaiveMs);
}
void BM_FrameCameraTurn(benchmark::State& state) {
    double ms = 0;
    DrawFrames(state, true, &ms, true);
}

// The window loop while nothing changes: the frame runs, the picture is not drawn again, the cap sleeps.
void BM_IdleLoop(benchmark::State& state) {
    Renderer& r = gWin->renderer();
    r.Invalidate();
    r.Prepare(1.0f / 60.0f);
    r.Draw(gWin->drawableWidth(), gWin->drawableHeight());
    double cpu0 = CpuSeconds();
    Uint64 w0 = SDL_GetPerformanceCounter();
    long drawn = 0;
    for (auto _ : state) {
        Uint64 t0 = SDL_GetPerformanceCounter();
        Engine::Get().Frame(1.0f / 60.0f);
        if (r.Prepare(1.0f / 60.0f)) {
            r.Draw(gWin->drawableWidth(), gWin->drawableHeight());
            gWin->Swap();
            ++drawn;
        }
        double spent = double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60.0) SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
    }
    double wall = double(SDL_GetPerformanceCounter() - w0) / double(SDL_GetPerformanceFrequency());
    state.counters["cpu_percent"] = wall > 0 ? (CpuSeconds() - cpu0) / wall * 100.0 : 0;
    state.counters["frames_drawn"] = double(drawn);
}

BENCHMARK(BM_FrameBatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FrameNaive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FrameCameraTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_IdleLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(180);
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    AppWindow win;
    if (!win.Open(720, 1280)) return 1;
    gWin = &win;
    win.SetVsync(false);
    RegisterRenderDemo();
    if (!Engine::Get().LoadSceneNow("RenderDemo")) return 1;
    std::printf("OpenGL %s, %d tiles, %dx%d\n", win.glDescription().c_str(), RenderDemoTileCount(), win.drawableWidth(),
                win.drawableHeight());
    // The first frames compile shaders and upload pictures.
    for (int i = 0; i < 3; ++i) {
        Engine::Get().Frame(1.0f / 60.0f);
        win.renderer().Prepare(1.0f / 60.0f);
        win.renderer().Draw(win.drawableWidth(), win.drawableHeight());
        gl::glFinish();
    }
    benchmark::RunSpecifiedBenchmarks();
    if (gBatchedMs > 0 && gNaiveMs > 0)
        std::printf("batched %.2f ms/frame (%.1f fps), naive %.2f ms/frame (%.1f fps): %.2fx\n", gBatchedMs,
                    1000.0 / gBatchedMs, gNaiveMs, 1000.0 / gNaiveMs, gNaiveMs / gBatchedMs);
    benchmark::Shutdown();
    return 0;
}
