#pragma once
// Texts rendered into white textures (tinted when drawn), kept while they are in use. The desktop draws them with
// SDL2_ttf (TextCache.cpp), the browser with the page's canvas (app/web/TextCanvas.cpp); the cache is shared.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/window/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace tessera {

struct TextTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    // Never the same for two texts: OpenGL may give a dropped text's name to a new one.
    unsigned serial = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    bool ok() const { return !fontFile_.empty(); }
    // align: 0 left, 1 centre, 2 right (for wrapped lines). wrapWidth 0: one line per '\n'-free text.
    TextTexture Get(const std::string& text, int px, int wrapWidth, int align);
    // Drops texts not asked for in the last kUnusedSeconds; call once per frame. now: seconds on any steady clock.
    void EndFrame(float now);
    static constexpr float kUnusedSeconds = 5;
    int MeasureWidth(const std::string& text, int px);

private:
    // The backend's drawing of one text: white RGBA rows, bottom row first; false when nothing could be drawn.
    bool Render(const std::string& text, int px, int wrapWidth, int align, std::vector<unsigned char>& rgba, int& w,
                int& h);
    void ReleaseTextures();
    TTF_Font* Font(int px);
    std::string fontFile_;
    int fontIndex_ = 0;
    std::map<int, TTF_Font*> fonts_;
    struct Entry {
        TextTexture tex;
        long frame = 0;      // the last frame it was asked for in
        float lastUsed = 0;  // the time that frame ended
    };
    std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
    long frame_ = 0;
    float lastSweep_ = 0;
    unsigned serials_ = 0;
};

}  // namespace tessera
