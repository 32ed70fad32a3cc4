#pragma once
// The window of the game: SDL2 + OpenGL. main() calls RunWindow; the render benchmark opens an AppWindow itself.

#include <memory>
#include <string>

#include "app/core/Cli.h"

namespace tessera {

class Renderer;
class InputMapper;

// Opens the window, runs the start scene until the player closes it (or --frames runs out), returns the exit code.
int RunWindow(const Options& o);
// A line saying why no window can be shown here (no display at all), or "".
std::string NoDisplayReason();
// Threads for a software rasteriser (llvmpipe's LP_NUM_THREADS) on a machine with this many cores, or 0 to leave
// its own choice: what the user set stays.
unsigned RasteriserThreads(const char* userSet, unsigned cores);

class AppWindow {
public:
    AppWindow();
    ~AppWindow();
    // width/height 0: a portrait phone size that fits the display. Also makes the renderer.
    bool Open(int width, int height);
    // After a failed Open: SDL found no display and fell back to drawing offscreen.
    bool noDisplay() const;
    Renderer& renderer();
    int drawableWidth() const;
    int drawableHeight() const;
    // Feeds input, pause and resize to the engine. False once the window was closed.
    bool PumpEvents();
    // The last PumpEvents found events (the picture may need to answer them).
    bool hadEvents() const;
    bool minimized() const;
    // Blocks until an event comes or the timeout (ms) passes: used while minimised.
    void WaitEvent(int ms);
    void Swap();
    void SetVsync(bool on);
    // PNG of the frame just drawn (before Swap), fully opaque.
    bool SaveScreenshot(const std::string& file);
    const std::string& glDescription() const;
    // Share of the window's size a moving 3D view draws at, for the renderer in use.
    float defaultRenderScale() const;
    // The mapping of the window's events, and the SDL id of the window, for events made by the program itself.
    const InputMapper& input() const;
    unsigned windowId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> p_;
};

// A test scene: a camera, a light, about 2,000 tiles with two material slots, a canvas with a text and a button.
void RegisterRenderDemo();
// Number of tiles in the demo scene.
int RenderDemoTileCount();

}  // namespace tessera
