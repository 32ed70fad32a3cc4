// Texts for the browser build: the page's 2D canvas draws them with the game's own font (loaded from the
// preloaded files), wrapped as SDL_ttf wraps them on the desktop, into white textures tinted when drawn.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/window/TextCache.h"
#include "platform/Log.h"
#include "platform/Resources.h"

// The drawing itself is the page's (pre.js).
EM_JS(unsigned char*, tessera_text_pixels, (const char* text, int px, int wrap, int align, int* w, int* h),
      { return Module.tesseraTextPixels(UTF8ToString(text), px, wrap, align, w, h); });
EM_JS(int, tessera_text_width, (const char* text, int px), { return Module.tesseraTextWidth(UTF8ToString(text), px); });
EM_JS(void, tessera_text_font, (const char* file), { Module.tesseraLoadFont(UTF8ToString(file)); });

namespace tessera {

using namespace gl;

namespace {
std::string FindFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (auto& e : fs::directory_iterator(Resources::BaseDir() + "/Fonts", ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".ttf" || ext == ".otf") found.push_back(e.path().string());
    }
    // The same face as the desktop picks.
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}
}  // namespace

TextCache::TextCache() {
    fontFile_ = FindFont();
    fontIndex_ = 0;
    if (fontFile_.empty()) {
        // The browser's own sans-serif face still draws every text.
        Log::Error("Text: no font in the resources; the browser's face is used");
        fontFile_ = "sans-serif";
        EM_ASM({ Module.tesseraFontReady = true; });
    } else {
        Log::Line("Text font " + fontFile_);
        tessera_text_font(fontFile_.c_str());
    }
}

TextCache::~TextCache() {
    ReleaseTextures();
}

int TextCache::MeasureWidth(const std::string& text, int px) {
    return text.empty() ? 0 : tessera_text_width(text.c_str(), std::clamp(px, 4, 400));
}

bool TextCache::Render(const std::string& text, int px, int wrapWidth, int align, std::vector<unsigned char>& rgba,
                       int& w, int& h) {
    unsigned char* rows =
        tessera_text_pixels(text.c_str(), std::clamp(px, 4, 400), std::max(0, wrapWidth), align, &w, &h);
    if (!rows) return false;
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(h - 1 - y) * size_t(w) * 4], rows + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    std::free(rows);
    return true;
}

}  // namespace tessera
