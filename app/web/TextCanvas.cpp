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
    for (auto& [k, e] : entries_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
}

int TextCache::MeasureWidth(const std::string& text, int px) {
    return text.empty() ? 0 : tessera_text_width(text.c_str(), std::clamp(px, 4, 400));
}

TextTexture TextCache::Get(const std::string& text, int px, int wrapWidth, int align) {
    if (text.empty()) return {};
    auto key = std::make_tuple(text, px, wrapWidth, align);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    Entry e;
    e.lastUsed = frame_;
    int w = 0, h = 0;
    unsigned char* rows =
        tessera_text_pixels(text.c_str(), std::clamp(px, 4, 400), std::max(0, wrapWidth), align, &w, &h);
    if (rows) {
        std::vector<unsigned char> px4(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(&px4[size_t(h - 1 - y) * size_t(w) * 4], rows + size_t(y) * size_t(w) * 4, size_t(w) * 4);
        std::free(rows);
        glGenTextures(1, &e.tex.id);
        glBindTexture(GL_TEXTURE_2D, e.tex.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px4.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        e.tex.width = w;
        e.tex.height = h;
        e.tex.serial = ++serials_;
    }
    entries_[key] = e;
    return e.tex;
}

}  // namespace tessera
