// The browser build: the game in a WebGL 2 canvas that fills the page, driven by the browser's animation frames.
// Touch is the primary input (taps, drags, pinches), with mouse, wheel and keys for desktop browsers; the back
// gesture is the back key. Saves live in IndexedDB and are written after every commit and when the page hides.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "app/window/Gl.h"
#include "app/window/MovingScale.h"
#include "app/window/Renderer.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "play/AutoPlayer.h"
#include "play/ScreenPlace.h"
#include "state/GameState.h"

namespace tessera {
namespace {

constexpr const char* kCanvas = "#canvas";
// Axis units per CSS pixel of finger or mouse movement, as on the desktop.
constexpr float kMouseAxisPerPoint = 0.1f;
constexpr float kTouchAxisPerPoint = 0.06f;
constexpr float kWheelPerNotch = 0.1f;
// Share of the canvas's size a moving scene is drawn at, at most and at least, as its frame rate asks.
constexpr float kSoftwareMovingScale = 0.5f, kSoftwareMovingFloor = 0.35f;
constexpr float kGpuMovingFloor = 0.6f;

// A settings store whose every commit that stored something is copied to IndexedDB.
class DeviceSettings : public SqliteSettings {
public:
    using SqliteSettings::SqliteSettings;
    bool Commit() override {
        size_t before = pendingWrites();
        bool ok = SqliteSettings::Commit();
        if (ok && before > 0 && pendingWrites() == 0) EM_ASM({ Module.tesseraSync(); });
        return ok;
    }
};

// Where the built-in player's pointer went, for a test to send through the browser as touches (page pixels).
class RelayedTouch : public AutoPlayer::PointerDevice {
public:
    Vec2 Landing(Vec2 p) const override;
    void Move(Vec2 p) override;
    void Press(Vec2 p) override;
    void Release(Vec2 p) override;

private:
    void Send(const char* type, Vec2 p);
};

struct App {
    Options options;
    std::unique_ptr<Renderer> renderer;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int drawW = 0, drawH = 0;
    double cssW = 0, cssH = 0;
    double startMs = 0, lastMs = 0;
    double firstFrameMs = -1;  // since the page's navigation started
    long frames = 0, drawn = 0;
    double busyMs = 0;  // time spent in the game's frames (tick and draw calls), summed
    bool started = false, paused = false, pageGone = false;
    bool shadows = true;
    int antialias = -1;           // -1: multisampling unless the WebGL renderer is a software one
    std::map<long, int> fingers;  // browser touch id -> small id, reused once lifted
    long primary = 0;
    bool havePrimary = false;
    RelayedTouch relay;
    std::string status;
    std::unique_ptr<MovingScale> movingScale;  // none when the page fixed the scale
    double lastMovingMs = -1;                  // when the last picture of a moving scene was drawn
};
App app;

float PixelsPerPoint() {
    return app.cssW > 0 ? float(app.drawW / app.cssW) : 1.0f;
}

// CSS pixels inside the canvas (top-left origin) to drawable pixels (bottom-left origin).
Vec2 ToDrawable(double x, double y) {
    float k = PixelsPerPoint();
    return {float(x) * k, float(app.drawH) - float(y) * (app.cssH > 0 ? float(app.drawH / app.cssH) : 1.0f)};
}

Vec2 RelayedTouch::Landing(Vec2 p) const {
    // The browser reports touches in whole CSS pixels.
    float k = PixelsPerPoint();
    float ky = app.cssH > 0 ? float(app.drawH / app.cssH) : 1.0f;
    return ToDrawable(std::round(p.x / k), std::round((float(app.drawH) - p.y) / ky));
}
void RelayedTouch::Send(const char* type, Vec2 p) {
    float k = PixelsPerPoint();
    float ky = app.cssH > 0 ? float(app.drawH / app.cssH) : 1.0f;
    EM_ASM(
        {
            const r = document.querySelector("#canvas").getBoundingClientRect();
            Module.tesseraRelay.push({type : UTF8ToString($0), x : r.left + $1, y : r.top + $2});
        },
        type, double(std::round(p.x / k)), double(std::round((float(app.drawH) - p.y) / ky)));
}
void RelayedTouch::Move(Vec2 p) {
    Send("move", p);
}
void RelayedTouch::Press(Vec2 p) {
    Send("down", p);
}
void RelayedTouch::Release(Vec2 p) {
    Send("up", p);
}

// Follows the canvas's CSS size and the device pixel ratio (rotation, resize, zoom, moving between screens).
void UpdateSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double dpr = emscripten_get_device_pixel_ratio();
    int dw = std::max(1, int(std::lround(w * dpr))), dh = std::max(1, int(std::lround(h * dpr)));
    if (dw == app.drawW && dh == app.drawH && w == app.cssW && h == app.cssH) return;
    app.cssW = w;
    app.cssH = h;
    app.drawW = dw;
    app.drawH = dh;
    emscripten_set_canvas_element_size(kCanvas, dw, dh);
    Device::SetScreenSize(dw, dh);
    if (app.renderer) app.renderer->Invalidate();
}

void SetPaused(bool on) {
    if (on == app.paused || !app.started) return;
    app.paused = on;
    Log::Line(on ? "Application paused" : "Application resumed");
    Engine::Get().Pause(on);
    // No frame may follow to end the pause's writes: store them now.
    Settings::Save();
}

int FingerId(long touch, bool add) {
    auto it = app.fingers.find(touch);
    if (it != app.fingers.end()) return it->second;
    if (!add) return -1;
    int id = 0;
    for (bool used = true; used;) {
        used = false;
        for (auto& [k, v] : app.fingers)
            if (v == id) used = true;
        if (used) ++id;
    }
    app.fingers[touch] = id;
    return id;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    InputState& in = Engine::Get().input();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p = ToDrawable(double(t.targetX), double(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            int id = FingerId(t.identifier, true);
            in.Queue({InputEvent::Type::TouchDown, id, p, 0});
            if (!app.havePrimary) {
                // The first finger is the primary pointer until it lifts.
                app.havePrimary = true;
                app.primary = t.identifier;
                in.axisScale = kTouchAxisPerPoint / PixelsPerPoint();
                in.Queue({InputEvent::Type::PointerMove, 0, p, 0});
                in.Queue({InputEvent::Type::PointerDown, 0, p, 0});
                if (app.renderer) app.renderer->SetHover(false, {});
            }
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            int id = FingerId(t.identifier, false);
            if (id < 0) continue;
            in.Queue({InputEvent::Type::TouchMove, id, p, 0});
            if (app.havePrimary && app.primary == t.identifier) in.Queue({InputEvent::Type::PointerMove, 0, p, 0});
        } else {
            int id = FingerId(t.identifier, false);
            if (id < 0) continue;
            in.Queue({InputEvent::Type::TouchUp, id, p, 0});
            app.fingers.erase(t.identifier);
            if (app.havePrimary && app.primary == t.identifier) {
                app.havePrimary = false;
                in.Queue({InputEvent::Type::PointerUp, 0, p, 0});
            }
        }
    }
    // Handled here: no scrolling, no page zoom, no mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    InputState& in = Engine::Get().input();
    in.axisScale = kMouseAxisPerPoint / PixelsPerPoint();
    Vec2 p = ToDrawable(double(e->targetX), double(e->targetY));
    int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            in.Queue({InputEvent::Type::PointerMove, 0, p, 0});
            if (app.renderer) app.renderer->SetHover(true, p);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (button < 0) return EM_FALSE;
            in.Queue({InputEvent::Type::PointerMove, 0, p, 0});
            in.Queue({type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                      button, p, 0});
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            if (app.renderer) app.renderer->SetHover(false, {});
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // Lines or pixels: one notch is about 100 pixels or 3 lines; down is away from the screen.
    double d = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) d /= 100.0;
    if (e->deltaMode == DOM_DELTA_LINE) d /= 3.0;
    Engine::Get().input().Queue({InputEvent::Type::Wheel, 0, {}, float(-d) * kWheelPerNotch});
    return EM_TRUE;
}

bool MapKey(const char* code, Key* out) {
    static const std::map<std::string, Key> keys = {
        {"Escape", Key::Escape},  {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
        {"Space", Key::Space},    {"Enter", Key::Return},     {"NumpadEnter", Key::Return},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"GoBack", Key::Escape},    {"BrowserBack", Key::Escape}};
    auto it = keys.find(code);
    if (it == keys.end()) return false;
    *out = it->second;
    return true;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat) return EM_TRUE;
    Key k;
    if (!MapKey(e->code, &k)) return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    Engine::Get().input().Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, int(k), {}, 0});
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Hidden is the phone's pause: the board saves its game.
    SetPaused(e->hidden != 0);
    if (!e->hidden) app.lastMs = emscripten_get_now();
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    UpdateSize();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Error("WebGL context lost");
    return EM_TRUE;
}

// While the scene moves, the size it is drawn at follows how fast its pictures come.
void FollowFrameRate(bool drawn, double now) {
    if (!app.movingScale) return;
    bool moving = drawn && !app.renderer->stats().sceneKept;
    if (moving && app.lastMovingMs >= 0)
        app.movingScale->Shown((now - app.lastMovingMs) / 1000.0);
    else if (!moving)
        app.movingScale->Break();
    app.lastMovingMs = moving ? now : -1;
    app.renderer->movingScale = app.movingScale->scale();
}

void Frame() {
    if (app.pageGone) return;
    double now = emscripten_get_now();
    if (!app.started) {
        // The game's font is read before the first text is drawn (at most a moment).
        bool fontReady = EM_ASM_INT({ return Module.tesseraFontReady ? 1 : 0; });
        if (!fontReady && now - app.startMs < 3000) return;
        app.started = true;
        app.lastMs = now;
    }
    UpdateSize();
    Engine& e = Engine::Get();
    const Options& o = app.options;
    float dt = o.frameTimeGiven ? o.frameTime : float(std::min(1.0, (now - app.lastMs) / 1000.0));
    app.lastMs = now;
    if (e.realClock) e.realTime = float((now - app.startMs) / 1000.0);
    e.Frame(dt);
    ++app.frames;
    bool drawn = app.renderer->Prepare(dt);
    if (drawn) {
        app.renderer->Draw(app.drawW, app.drawH);
        ++app.drawn;
        if (app.firstFrameMs < 0) {
            app.firstFrameMs = EM_ASM_DOUBLE({ return performance.now(); });
            Log::Line("First frame after " + std::to_string(int(app.firstFrameMs)) + " ms");
        }
    }
    FollowFrameRate(drawn, now);
    app.busyMs += emscripten_get_now() - now;
    // Asking WebGL for errors waits for the GPU process: now and then is enough.
    if (app.frames % 120 == 1) gl::CheckErrors("frame");
    if (e.QuitRequested()) {
        // A page cannot close itself: leave it as the back button would.
        e.NotifyQuit();
        app.pageGone = true;
        EM_ASM({ Module.tesseraLeave(); });
    }
}

// Page query "?lang=zh&seed=3&autoplay" is the command line "--lang zh --seed 3 --autoplay". The browser's own:
// "relay", the built-in player's pointer goes to the page for a test to send back as touches; "aa=0" / "aa=1",
// multisampling off / on whatever the renderer; "shadows=0", no shadow map.
std::vector<std::string> QueryArgs(bool* relay) {
    char* q = reinterpret_cast<char*>(EM_ASM_INT({ return stringToNewUTF8(location.search.substring(1)); }));
    std::string query = q ? q : "";
    free(q);
    std::vector<std::string> args;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        size_t eq = part.find('=');
        std::string key = part.substr(0, eq), value = eq == std::string::npos ? "" : part.substr(eq + 1);
        if (key == "relay") {
            *relay = true;
            continue;
        }
        if (key == "shadows") {
            app.shadows = value != "0";
            continue;
        }
        if (key == "aa") {
            app.antialias = value == "0" ? 0 : 1;
            continue;
        }
        args.push_back("--" + key);
        if (!value.empty()) args.push_back(value);
    }
    return args;
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE MakeContext(bool antialias) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = antialias ? EM_TRUE : EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE c = emscripten_webgl_create_context(kCanvas, &attrs);
    if (c > 0) emscripten_webgl_make_context_current(c);
    return c;
}

// SwiftShader or llvmpipe behind WebGL 2, as far as the browser tells.
bool SoftwareRenderer() {
    return EM_ASM_INT({ return Module.tesseraSoftwareGl() ? 1 : 0; }) != 0;
}

}  // namespace
}  // namespace tessera

using namespace tessera;

extern "C" {

// The back gesture or button, caught by the page.
EMSCRIPTEN_KEEPALIVE void tessera_back() {
    Input::KeyPress(Key::Escape);
}

// The page is being left or frozen: the same pause, whatever visibility said before.
EMSCRIPTEN_KEEPALIVE void tessera_page_hidden() {
    SetPaused(true);
}

// For tests and measurements: the running scene and the board, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tessera_status() {
    const GameState& g = Game();
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "{\"scene\":\"%s\",\"frames\":%ld,\"drawn\":%ld,\"firstFrameMs\":%.1f,\"width\":%d,\"height\":%d,"
                  "\"tilesLeft\":%d,\"gameOver\":%d,\"runTime\":%.2f,\"paused\":%s,\"autoplayDone\":%s,"
                  "\"autoplayCode\":%d,\"camDistance\":%.3f,\"busyMs\":%.1f,\"movingScale\":%.2f}",
                  Engine::Get().ActiveSceneName().c_str(), app.frames, app.drawn, app.firstFrameMs, app.drawW,
                  app.drawH, g.board.tilesLeft, g.play.gameOverType, double(g.play.runTime),
                  app.paused ? "true" : "false", AutoPlayer::Result.done ? "true" : "false",
                  AutoPlayer::Result.exitCode, double(g.camera.closestDistance), app.busyMs,
                  double(app.renderer ? app.renderer->movingScale : 1.0f));
    app.status = buf;
    return app.status.c_str();
}

// The built-in player's report once it has finished ("won 1-1 ..."), else "".
EMSCRIPTEN_KEEPALIVE const char* tessera_autoplay_line() {
    return AutoPlayer::Result.line.c_str();
}

// Pivot of a named object (the centre of a button) in CSS pixels of the canvas ("x,y"), or "" when it is not there.
EMSCRIPTEN_KEEPALIVE const char* tessera_find(const char* name) {
    static std::string out;
    out.clear();
    GameObject* g = GameObject::Find(name);
    if (!g) return out.c_str();
    Vec3 p = ScreenPositionOf(g);
    float k = PixelsPerPoint();
    float ky = app.cssH > 0 ? float(app.drawH / app.cssH) : 1.0f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", double(p.x / k), double((float(app.drawH) - p.y) / ky));
    out = buf;
    return out.c_str();
}

}  // extern "C"

int main() {
    bool relay = false;
    std::vector<std::string> args = QueryArgs(&relay);
    ParseResult pr = ParseCommandLine(args);
    if (!pr.error.empty()) std::fprintf(stderr, "tessera: %s (page options ignored)\n", pr.error.c_str());
    Options& o = app.options;
    if (pr.error.empty()) o = pr.options;
    o.settingsFile = "/save/settings.db";
    o.logFile = "/tmp/tessera.log";
    Resources::SetBaseDir("/Resources");
    std::string refusal = ConfigureEngine(o);
    if (!refusal.empty()) std::fprintf(stderr, "tessera: %s\n", refusal.c_str());
    Log::SetVerbose(true);
    Engine::Get().SetSettings(std::make_unique<DeviceSettings>(o.settingsFile));
    app.startMs = emscripten_get_now();

    // Multisampling on a renderer without a GPU costs more than half of every frame. A canvas keeps the first
    // context it was given, so a spare canvas is asked first.
    const bool software = SoftwareRenderer();
    bool antialias = app.antialias > 0 || (app.antialias < 0 && !software);
    if (!antialias) Log::Line("WebGL without multisampling");
    app.context = MakeContext(antialias);
    if (app.context <= 0) {
        EM_ASM({ Module.tesseraNoWebGl&& Module.tesseraNoWebGl(); });
        std::fprintf(stderr, "tessera: this browser has no WebGL 2\n");
        return 1;
    }
    emscripten_webgl_make_context_current(app.context);
    gl::SetEs(true);
    Log::Line(std::string("WebGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " / " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    app.renderer = std::make_unique<Renderer>();
    app.renderer->shadows = app.shadows;
    // A blit into the canvas came out black in headless Chromium on two cores; a drawn copy does not.
    app.renderer->copyByDrawing = true;
    // Without a GPU, filling the phone's pixels is most of a frame: while the camera turns, the scene is drawn
    // smaller and scaled up, smaller still while the pictures come slowly; a still picture has every pixel again.
    // "?render-scale=S" fixes the share. A multisampled canvas is always drawn into directly, at full size.
    if (o.renderScale > 0) {
        app.renderer->movingScale = o.renderScale;
    } else {
        app.movingScale = software ? std::make_unique<MovingScale>(kSoftwareMovingScale, kSoftwareMovingFloor)
                                   : std::make_unique<MovingScale>(1.0f, kGpuMovingFloor);
        app.renderer->movingScale = app.movingScale->scale();
    }
    UpdateSize();
    if (!app.renderer->Init()) {
        std::fprintf(stderr, "tessera: the renderer could not start\n");
        return 1;
    }

    if (std::string err = PrepareStart(o); !err.empty()) std::fprintf(stderr, "tessera: %s\n", err.c_str());
    if (!LoadStartScene(o)) return 2;
    AttachAutoPlayer(o);
    if (relay) AutoPlayer::Pointer = &app.relay;
    Engine::Get().realClock = !o.frameTimeGiven;

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, OnContextLost);
    EM_ASM({ Module.tesseraListen(); });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
