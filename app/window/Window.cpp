#include "app/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include "app/core/Run.h"
#include "app/window/Gl.h"
#include "app/window/Renderer.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "play/AutoPlayer.h"

namespace tessera {

using namespace gl;

namespace {
constexpr int kDefaultWidth = 720, kDefaultHeight = 1280;
// Axis units per pixel of pointer movement: a deliberate drag of a few millimetres passes the drag threshold,
// a tap's jitter does not. Fingers jitter more than a mouse.
constexpr float kMouseAxisPerPoint = 0.1f;
constexpr float kTouchAxisPerPoint = 0.06f;

bool MapKey(SDL_Keycode k, Key* out) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android-style back
            *out = Key::Escape;
            return true;
        case SDLK_PAGEUP:
            *out = Key::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            *out = Key::PageDown;
            return true;
        case SDLK_SPACE:
            *out = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            *out = Key::Return;
            return true;
        case SDLK_LEFT:
            *out = Key::Left;
            return true;
        case SDLK_RIGHT:
            *out = Key::Right;
            return true;
        case SDLK_UP:
            *out = Key::Up;
            return true;
        case SDLK_DOWN:
            *out = Key::Down;
            return true;
        default:
            return false;
    }
}
}  // namespace

struct AppWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    bool minimized = false, paused = false, hasFocus = true;
    bool sdlUp = false;
    std::string glInfo;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> small id
    SDL_FingerID primary = 0;
    bool havePrimary = false;

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        SDL_GetWindowSize(window, &winW, &winH);
        if (drawW <= 0 || drawH <= 0) return;
        Device::SetScreenSize(drawW, drawH);
        float pixelsPerPoint = winW > 0 ? float(drawW) / float(winW) : 1.0f;
        Engine::Get().input().axisScale = kMouseAxisPerPoint / pixelsPerPoint;
        if (renderer) renderer->Invalidate();
    }
    Vec2 MousePos(int x, int y) const {
        float sx = winW > 0 ? float(drawW) / float(winW) : 1.0f, sy = winH > 0 ? float(drawH) / float(winH) : 1.0f;
        return {float(x) * sx, float(drawH) - float(y) * sy};
    }
    Vec2 FingerPos(float x, float y) const { return {x * float(drawW), (1.0f - y) * float(drawH)}; }
    void SetPaused(bool on) {
        if (on == paused) return;
        paused = on;
        Log::Line(on ? "Application paused" : "Application resumed");
        Engine::Get().Pause(on);
    }
    int FingerId(SDL_FingerID f, bool add) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!add) return -1;
        int id = 0;
        for (bool used = true; used; ++id) {
            used = false;
            for (auto& [k, v] : fingers)
                if (v == id) used = true;
            if (!used) break;
        }
        fingers[f] = id;
        return id;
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
bool AppWindow::minimized() const {
    return p_->minimized;
}
const std::string& AppWindow::glDescription() const {
    return p_->glInfo;
}

bool AppWindow::Open(int width, int height) {
    // Touches arrive as touches only, and the mouse never pretends to be a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL cannot start: ") + SDL_GetError());
        return false;
    }
    p_->sdlUp = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) Log::Error(std::string("Window: SDL_ttf cannot start: ") + TTF_GetError());

    const char* driver = SDL_GetCurrentVideoDriver();
    bool headlessDriver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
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
    SetVsync(true);
    p_->renderer = std::make_unique<Renderer>();
    if (const char* s = std::getenv("TESSERA_NO_SHADOWS"); s && *s && *s != '0') p_->renderer->shadows = false;
    p_->UpdateSize();
    if (!p_->renderer->Init()) {
        Log::Error("Window: the renderer could not start");
        return false;
    }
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
    Impl& w = *p_;
    InputState& in = Engine::Get().input();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                w.SetPaused(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                w.SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        w.minimized = true;
                        w.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        w.minimized = false;
                        w.SetPaused(!w.hasFocus);
                        w.UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        w.hasFocus = false;
                        w.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        w.hasFocus = true;
                        if (!w.minimized) w.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        w.UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        if (w.renderer) w.renderer->Invalidate();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        if (w.renderer) w.renderer->SetHover(false, {});
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.axisScale = kMouseAxisPerPoint * (w.winW > 0 ? float(w.winW) / float(w.drawW) : 1.0f);
                Input::PointerMove(w.MousePos(e.motion.x, e.motion.y).x, w.MousePos(e.motion.x, e.motion.y).y);
                if (w.renderer) w.renderer->SetHover(true, w.MousePos(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b < 0) break;
                in.axisScale = kMouseAxisPerPoint * (w.winW > 0 ? float(w.winW) / float(w.drawW) : 1.0f);
                Vec2 p = w.MousePos(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::PointerDown(p.x, p.y, b);
                else
                    Input::PointerUp(p.x, p.y, b);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float d = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
                Input::Wheel(d * 0.1f);
                break;
            }
            case SDL_FINGERDOWN: {
                int id = w.FingerId(e.tfinger.fingerId, true);
                Vec2 p = w.FingerPos(e.tfinger.x, e.tfinger.y);
                Input::TouchDown(id, p.x, p.y);
                if (!w.havePrimary) {
                    // The first finger is the primary pointer until it lifts.
                    w.havePrimary = true;
                    w.primary = e.tfinger.fingerId;
                    in.axisScale = kTouchAxisPerPoint * (w.winW > 0 ? float(w.winW) / float(w.drawW) : 1.0f);
                    Input::PointerMove(p.x, p.y);
                    Input::PointerDown(p.x, p.y, 0);
                    if (w.renderer) w.renderer->SetHover(false, {});
                }
                break;
            }
            case SDL_FINGERMOTION: {
                int id = w.FingerId(e.tfinger.fingerId, false);
                if (id < 0) break;
                Vec2 p = w.FingerPos(e.tfinger.x, e.tfinger.y);
                Input::TouchMove(id, p.x, p.y);
                if (w.havePrimary && w.primary == e.tfinger.fingerId) Input::PointerMove(p.x, p.y);
                break;
            }
            case SDL_FINGERUP: {
                int id = w.FingerId(e.tfinger.fingerId, false);
                if (id < 0) break;
                Vec2 p = w.FingerPos(e.tfinger.x, e.tfinger.y);
                Input::TouchUp(id, p.x, p.y);
                w.fingers.erase(e.tfinger.fingerId);
                if (w.havePrimary && w.primary == e.tfinger.fingerId) {
                    w.havePrimary = false;
                    Input::PointerUp(p.x, p.y, 0);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                SDL_Keycode k = e.key.keysym.sym;
                bool down = e.type == SDL_KEYDOWN;
                if (down &&
                    (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
                    bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    w.UpdateSize();
                    break;
                }
                Key key;
                if (MapKey(k, &key))
                    Input::Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, int(key), {}, 0});
                break;
            }
            default:
                break;
        }
    }
    return open;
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
    AppWindow win;
    if (!win.Open(o.width, o.height)) return 1;
    RegisterRenderDemo();
    Engine& e = Engine::Get();
    if (!LoadStartScene(o)) return 2;
    AttachAutoPlayer(o);

    // A screenshot run steps a fixed frame time so that the same options give the same picture.
    const bool fixedStep = !o.screenshot.empty();
    e.realClock = !fixedStep;
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    const double frameCap = 1.0 / 60.0;
    long frames = 0;
    int status = 0;
    Renderer& r = win.renderer();
    while (true) {
        if (!win.PumpEvents()) break;
        if (win.minimized() && !fixedStep) {
            win.WaitEvent(100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 frameStart = SDL_GetPerformanceCounter();
        float dt = fixedStep ? o.frameTime : float(std::min(1.0, double(frameStart - last) / freq));
        last = frameStart;
        if (!fixedStep) e.realTime = float(double(frameStart - start) / freq);
        e.Frame(dt);
        ++frames;
        bool lastFrame = o.frames >= 0 && frames >= o.frames;
        bool changed = r.Prepare(dt);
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
        if (lastFrame || e.QuitRequested() || AutoPlayer::Result.done) break;
        if (!fixedStep) {
            // Vsync paces the swap; the cap covers drivers without it and frames that did not need drawing.
            double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
            if (spent < frameCap) SDL_Delay(Uint32((frameCap - spent) * 1000.0));
        }
    }
    e.NotifyQuit();
    if (AutoPlayer::Result.done) {
        std::cout << AutoPlayer::Result.line << std::endl;
        return AutoPlayer::Result.exitCode;
    }
    return status;
}

}  // namespace tessera
