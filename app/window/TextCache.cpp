/*
 * Picks one font file for the desktop and draws texts with it as pixels. Font opens that file once
 * per pixel size, and both MeasureWidth and Render go through it, so a width is measured at the
 * same clamped size the text is drawn in. Render makes no texture: TextCache::Get uploads its
 * rows. Without a usable font, widths are 0 and Render returns false.
 */
#include "app/window/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

using namespace gl;

namespace {
std::string FindFont(int* index) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (const auto& dir : {Resources::BaseDir() + "/Fonts"}) {
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") found.push_back(e.path().string());
        }
    }
    // Directory order is unspecified; sorting makes the same file win on each run.
    std::sort(found.begin(), found.end());
    *index = 0;
    if (!found.empty()) return found.front();
    // The collection's simplified Chinese face also covers the Latin texts.
    *index = 2;
    if (fs::is_regular_file(TESSERA_FALLBACK_FONT, ec)) return TESSERA_FALLBACK_FONT;
    return {};
}
}  // namespace

TextCache::TextCache() {
    // When this fails, fontFile_ stays empty, so ok() is false and Font never tries to open
    // anything.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL_ttf failed: ") + TTF_GetError());
        return;
    }
    fontFile_ = FindFont(&fontIndex_);
    if (fontFile_.empty())
        Log::Error("Text: no font found; texts are not drawn");
    else
        Log::Line("Text font " + fontFile_);
}

TextCache::~TextCache() {
    ReleaseTextures();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int px) {
    // Clamped before the lookup, so sizes 2 and 4 share one entry and 500 opens at 400.
    px = std::clamp(px, 4, 400);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFontIndex(fontFile_.c_str(), px, fontIndex_);
    if (!f && !fontFile_.empty()) Log::Error(std::string("Text: cannot open font: ") + TTF_GetError());
    // A failed open is stored as null too, which keeps it from being retried and logged at the
    // next call.
    fonts_[px] = f;
    return f;
}

int TextCache::MeasureWidth(const std::string& text, int px) {
    TTF_Font* f = Font(px);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

bool TextCache::Render(const std::string& text, int px, int wrapWidth, int align, std::vector<unsigned char>& rgba,
                       int& w, int& h) {
    TTF_Font* f = Font(px);
    if (!f) return false;
    SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(
        f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(std::max(0, wrapWidth)));
    if (!s) return false;
    // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, the layout
    // Get uploads.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!surface) return false;
    w = surface->w;
    h = surface->h;
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    SDL_LockSurface(surface);
    // Rows are flipped for OpenGL: with h = 3, surface row 0 goes to row 2. They are copied singly
    // because the surface's pitch may exceed w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(h - 1 - y) * size_t(w) * 4],
                    static_cast<unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch), size_t(w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace tessera
