#include "app/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/Run.h"
#include "app/window/Gl.h"
#include "app/window/InputMapper.h"
#include "app/window/PushedMouse.h"
#include "app/window/Renderer.h"
#include "app/window/SoundPlayer.h"
#include "app/window/TickClock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "play/AutoPlayer.h"

namespace tessera {

using namespace gl;

namespace {
constexpr int kDefaultWidth = 720, kDefaultHeight = 1280;

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL falls back to its offscreen driver when there is no display, and the game would run unseen until killed. A
// driver named in SDL_VIDEODRIVER is taken as meant (the tests draw offscreen on purpose).
const char* kNoDisplay =
    "tessera: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); use --headless to run "
    "without one";
const char* kNoDisplayAnswers =
    "tessera: no display to open the window on (none answers at DISPLAY or WAYLAND_DISPLAY); use --headless to run "
    "without one";
}  // namespace

unsigned RasteriserThreads(const char* userSet, unsigned cores) {
    if (userSet && *userSet) return 0;
    // llvmpipe starts one thread per core and wakes every one of them for each picture, however small: a frame
    // that redraws a few falling petals pays for each thread, while past 8 the turning camera is no faster (15
    // cores: the same frame rates with 8 threads, two thirds of the context switches of an idle level).
    constexpr unsigned kMost = 8;
    return std::min(cores, kMost);
}

namespace {
void SetIcon(SDL_Window* window) {
    std::string file = Resources::Resolve("Ui/app_icon", {".png"});
    SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!icon) {
        Log::Line("Window: no icon " + file);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
// Whether a swap leaves the picture it showed in the back buffer, as a copy to the window does (software
// rasterisers); buffers that take turns, or one given back undefined, would show old or random pixels where a
// frame draws only what changed. Three frames of different shades, then the back buffer must hold the third.
bool BackBufferKept(SDL_Window* window, int width, int height) {
    if (width < 4 || height < 4) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    for (int shade : {8, 16, 24}) {
        glClearColor(0, 0, float(shade) / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    unsigned char px[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    bool kept = px[0] == 0 && px[1] == 0 && px[2] == 24;
    Log::Line(kept ? "Window: the back buffer is kept across swaps; frames redraw only what changed"
                   : "Window: the back buffer is not kept across swaps; frames draw the whole window");
    return kept;
}
}  // namespace

std::string NoDisplayReason() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return kNoDisplay;
#endif
    return "";
}

struct AppWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputMapper> input;
    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    bool closed = false;
    bool hadEvents = false;
    bool sdlUp = false;
    bool noDisplay = false;
    std::string glInfo;

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        SDL_GetWindowSize(window, &winW, &winH);
        if (drawW <= 0 || drawH <= 0) return;
        Device::SetScreenSize(drawW, drawH);
        input->SetSize(winW, winH, drawW, drawH);
        if (renderer) renderer->Invalidate();
    }
    void MakeInput() {
        InputMapper::Hooks h;
        h.pause = [](bool on) {
            Log::Line(on ? "Application paused" : "Application resumed");
            Engine::Get().Pause(on);
        };
        h.quit = [this] { closed = true; };
        h.resized = [this] { UpdateSize(); };
        h.toggleFullscreen = [this] {
            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            UpdateSize();
        };
        h.exposed = [this] {
            if (renderer) renderer->Invalidate();
        };
        h.hover = [this](bool on, Vec2 at) {
            if (renderer) renderer->SetHover(on, at);
        };
        input = std::make_unique<InputMapper>(Engine::Get().input(), std::move(h));
    }
};

AppWindow::AppWindow() : p_(std::make_unique<Impl>()) {}

AppWindow::~AppWindow() {
    p_->renderer.reset();
    if (p_->context) SDL_GL_DeleteContext(p_->context);
    if (p_->window) SDL_DestroyWindow(p_->window);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    if (p_->sdlUp) SDL_Quit();
}

Renderer& AppWindow::renderer() {
    return *p_->renderer;
}
int AppWindow::drawableWidth() const {
    return p_->drawW;
}
int AppWindow::drawableHeight() const {
    return p_->drawH;
}
bool AppWindow::noDisplay() const {
    return p_->noDisplay;
}
bool AppWindow::minimized() const {
    return p_->input && p_->input->minimized();
}
namespace {
bool SoftwareRenderer(const std::string& glInfo) {
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (glInfo.find(soft) != std::string::npos) return true;
    return false;
}
}  // namespace

float AppWindow::defaultRenderScale() const {
    // Software rasterisers cannot fill a phone-sized window 60 times a second; a moving picture a little
    // smaller, scaled up, keeps the turn smooth.
    return SoftwareRenderer(p_->glInfo) ? 0.7f : 1.0f;
}

const std::string& AppWindow::glDescription() const {
    return p_->glInfo;
}
const InputMapper& AppWindow::input() const {
    return *p_->input;
}
unsigned AppWindow::windowId() const {
    return SDL_GetWindowID(p_->window);
}

bool AppWindow::Open(int width, int height) {
    // Touches arrive as touches only, and the mouse never pretends to be a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The desktop groups the window under the menu entry tessera.desktop by this class (X11) or app id (Wayland).
    SDL_SetHint(SDL_HINT_APP_NAME, "Tessera");
    // Read when the driver makes its screen, with the first context.
    if (unsigned threads = RasteriserThreads(std::getenv("LP_NUM_THREADS"), std::thread::hardware_concurrency()))
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    setenv("SDL_VIDEO_X11_WMCLASS", "tessera", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "tessera", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL cannot start: ") + SDL_GetError());
        return false;
    }
    p_->sdlUp = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) Log::Error(std::string("Window: SDL_ttf cannot start: ") + TTF_GetError());

    const char* driver = SDL_GetCurrentVideoDriver();
    bool headlessDriver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headlessDriver && !IsSet("SDL_VIDEODRIVER")) {
        p_->noDisplay = true;
        return false;
    }
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
        SDL_Rect usable;
        if (!headlessDriver && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // Keep the portrait proportions, leaving room for the title bar.
            float k = std::min({1.0f, float(usable.w) * 0.95f / float(width), float(usable.h) * 0.92f / float(height)});
            width = std::max(160, int(float(width) * k));
            height = std::max(240, int(float(height) * k));
        }
    }

    const char* forceEs = std::getenv("TESSERA_GLES");
    bool es = forceEs && *forceEs && *forceEs != '0';
    for (int attempt = 0; attempt < 2 && !p_->context; ++attempt) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        if (!p_->window)
            p_->window = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!p_->window) {
            Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
            return false;
        }
        SetIcon(p_->window);
        p_->context = SDL_GL_CreateContext(p_->window);
        if (!p_->context) {
            Log::Line(std::string("Window: no ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                      " context: " + SDL_GetError());
            // The window was made for the first profile; a new one for the other.
            SDL_DestroyWindow(p_->window);
            p_->window = nullptr;
            es = !es;
        }
    }
    if (!p_->context) {
        Log::Error("Window: neither OpenGL 3.3 core nor OpenGL ES 3.0 is available");
        return false;
    }
    SetEs(es);
    const char* missing = "";
    if (!Load(&missing)) {
        Log::Error(std::string("Window: OpenGL function missing: ") + missing);
        return false;
    }
    p_->glInfo = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Line("OpenGL " + p_->glInfo + (driver ? std::string(" (video driver ") + driver + ")" : std::string()));
    // A window larger than OpenGL can draw would show garbage or fail to allocate its buffers.
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int maxW = std::min(viewport[0], renderbuffer), maxH = std::min(viewport[1], renderbuffer);
    if (maxW > 0 && maxH > 0 && (width > maxW || height > maxH)) {
        Log::Error("--size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is larger than OpenGL draws here (" + std::to_string(maxW) + "x" + std::to_string(maxH) + ")");
        return false;
    }
    SetVsync(true);
    p_->renderer = std::make_unique<Renderer>();
    p_->MakeInput();
    if (const char* s = std::getenv("TESSERA_NO_SHADOWS"); s && *s && *s != '0') p_->renderer->shadows = false;
    p_->UpdateSize();
    if (!p_->renderer->Init()) {
        Log::Error("Window: the renderer could not start");
        return false;
    }
    // Redrawing only what changed pays where every pixel costs processor time. A graphics card draws the whole
    // window for next to nothing, and its buffers may stop being kept when the window goes full screen.
    const char* full = std::getenv("TESSERA_FULL_REDRAW");
    if (SoftwareRenderer(p_->glInfo) && !(full && *full && *full != '0'))
        p_->renderer->backBufferKept = BackBufferKept(p_->window, p_->drawW, p_->drawH);
    return true;
}

void AppWindow::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Line("Window: no vsync; the frame cap paces frames");
}

void AppWindow::Swap() {
    SDL_GL_SwapWindow(p_->window);
}

void AppWindow::WaitEvent(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

bool AppWindow::PumpEvents() {
    SDL_Event e;
    p_->hadEvents = false;
    while (SDL_PollEvent(&e)) {
        p_->hadEvents = true;
        if (p_->input) p_->input->Map(e);
    }
    return !p_->closed;
}

bool AppWindow::hadEvents() const {
    return p_->hadEvents;
}

bool AppWindow::SaveScreenshot(const std::string& file) {
    int w = p_->drawW, h = p_->drawH;
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        unsigned char* dst = static_cast<unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch);
        std::memcpy(dst, &px[size_t(h - 1 - y) * size_t(w) * 4], size_t(w) * 4);
        // Blended alpha in the framebuffer would show the picture washed out.
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 255;
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("Screenshot: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

int RunWindow(const Options& o) {
    if (std::string why = NoDisplayReason(); !why.empty()) {
        std::cerr << why << "\n";
        return 2;
    }
    AppWindow win;
    if (!win.Open(o.width, o.height)) {
        if (!win.noDisplay()) return 1;
        std::cerr << kNoDisplayAnswers << "\n";
        return 2;
    }
    RegisterRenderDemo();
    // Runs that step a fixed time are for tests and pictures: they stay silent.
    SoundPlayer sound;
    if (o.screenshot.empty() && !o.frameTimeGiven && sound.Open()) Audio::SetBackend(&sound);
    Engine& e = Engine::Get();
    if (!LoadStartScene(o)) return 2;
    AttachAutoPlayer(o);
    std::unique_ptr<PushedMouse> mouse;
    if (o.autoplayMouse) {
        mouse = std::make_unique<PushedMouse>(win.input(), win.windowId());
        AutoPlayer::Pointer = mouse.get();
    }

    // A screenshot run steps a fixed frame time so that the same options give the same picture; so does a run
    // given a frame time, which then also draws as fast as it can.
    const bool fixedStep = !o.screenshot.empty() || o.frameTimeGiven;
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    auto now = [&] { return double(SDL_GetPerformanceCounter() - start) / freq; };
    // Otherwise the game runs in fixed ticks of a 60th of a second on the wall clock. While the picture stays the
    // same the loop sleeps until the next tick a script says will change it, or an event; the ticks slept
    // through run on waking, so the game keeps exactly the timings of a fixed tick.
    TickClock clock(1.0 / 60.0);
    clock.Start(now());
    // Longest sleep without a reason to wake: what a script forgot to announce shows at most this late.
    constexpr long kMaxSleepTicks = 60;
    float sincePrepared = 0;
    // The next look is the particles' own step and nothing else is due then; when the scene was last collected.
    bool particleLook = false;
    long lastFullLook = -2 * kMaxSleepTicks;
    long frames = 0;
    int status = 0;
    bool wasMinimized = false;
    Renderer& r = win.renderer();
    // Screenshots show every pixel, whatever moves.
    r.movingScale = !o.screenshot.empty() ? 1.0f : o.renderScale > 0 ? o.renderScale : win.defaultRenderScale();
    while (true) {
        // Ticks slept through come before the events that woke the loop. The built-in player's pushed mouse
        // needs its events in the queue between ticks, so it goes one tick a turn.
        if (!fixedStep && !mouse) {
            for (long owed = clock.Due(now());
                 owed > 1 && !e.QuitRequested() && !ExitSignalled() && (o.frames < 0 || frames < o.frames); --owed) {
                e.Frame(float(clock.tick()));
                clock.Ran(1);
                sincePrepared += e.deltaTime;
                ++frames;
            }
        }
        if (!win.PumpEvents() || ExitSignalled()) break;
        if (win.minimized() && !fixedStep) {
            win.WaitEvent(100);
            wasMinimized = true;
            continue;
        }
        if (wasMinimized) {
            // No catching up on the time spent minimised.
            wasMinimized = false;
            clock.Start(now());
            clock.LookNext();
        }
        bool ticked = fixedStep || clock.Due(now()) > 0;
        if (ticked) {
            e.Frame(fixedStep ? o.frameTime : float(clock.tick()));
            if (!fixedStep) clock.Ran(1);
            sincePrepared += e.deltaTime;
            ++frames;
        }
        bool lastFrame = o.frames >= 0 && frames >= o.frames;
        bool changed = false;
        if (fixedStep || win.hadEvents() || clock.LookDue() || lastFrame) {
            // A look only the particles' step asked for moves just them, over the frame collected last, as long as
            // that was collected less than the longest sleep ago (what nothing announced shows no later than
            // it would while asleep).
            bool particlesOnly = !fixedStep && !win.hadEvents() && !lastFrame && particleLook &&
                                 clock.ticksRun() - lastFullLook < kMaxSleepTicks;
            if (!(particlesOnly && r.PrepareParticles(sincePrepared, changed))) {
                changed = r.Prepare(sincePrepared);
                lastFullLook = clock.ticksRun();
            }
            sincePrepared = 0;
            if (changed || (lastFrame && !o.screenshot.empty())) {
                r.Draw(win.drawableWidth(), win.drawableHeight());
                if (lastFrame && !o.screenshot.empty()) {
                    if (win.SaveScreenshot(o.screenshot))
                        Log::Line("Screenshot " + o.screenshot);
                    else
                        status = 1;
                }
                win.Swap();
            }
            CheckErrors("frame");
            if (!fixedStep) {
                TickClock::Wake next = clock.Looked(changed && r.sceneChanged(), win.hadEvents(),
                                                    std::min(e.wakeIn(), r.wakeIn()), e.timeScale, kMaxSleepTicks);
                particleLook =
                    next.announced && clock.ParticlesOnly(e.wakeIn(), r.wakeIn(), e.timeScale, kMaxSleepTicks);
            }
        }
        // A screenshot run goes on to its frame count, so the built-in player's won level can be seen.
        if (lastFrame || e.QuitRequested() || (AutoPlayer::Result.done && o.screenshot.empty())) break;
        if (!fixedStep) {
            // Vsync may already have paced the swap; without it (or with nothing drawn) wait for the tick wanted.
            double wait = clock.TimeOfTick(std::max(clock.nextLook(), clock.ticksRun() + 1)) - now();
            if (wait > 0) win.WaitEvent(int(std::ceil(wait * 1000.0)));
        }
    }
    AutoPlayer::Pointer = nullptr;
    return FinishRun(status);
}

}  // namespace tessera
