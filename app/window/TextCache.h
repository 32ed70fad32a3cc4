#pragma once
// Texts rendered by SDL2_ttf into white textures (tinted when drawn), kept while they are in use.

#include <map>
#include <string>
#include <tuple>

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
    // Drops texts not used for a while; call once per frame.
    void EndFrame();
    int MeasureWidth(const std::string& text, int px);

private:
    TTF_Font* Font(int px);
    std::string fontFile_;
    int fontIndex_ = 0;
    std::map<int, TTF_Font*> fonts_;
    struct Entry {
        TextTexture tex;
        long lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
    long frame_ = 0;
    unsigned serials_ = 0;
};

}  // namespace tessera
