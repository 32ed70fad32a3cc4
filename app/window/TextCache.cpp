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
    for (auto& [k, e] : entries_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int px) {
    px = std::clamp(px, 4, 400);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFontIndex(fontFile_.c_str(), px, fontIndex_);
    if (!f && !fontFile_.empty()) Log::Error(std::string("Text: cannot open font: ") + TTF_GetError());
    fonts_[px] = f;
    return f;
}

int TextCache::MeasureWidth(const std::string& text, int px) {
    TTF_Font* f = Font(px);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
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
    if (TTF_Font* f = Font(px)) {
        SDL_Color white{255, 255, 255, 255};
        TTF_SetFontWrappedAlign(
            f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(std::max(0, wrapWidth)));
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                std::vector<unsigned char> px4(size_t(rgba->w) * size_t(rgba->h) * 4);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(&px4[size_t(rgba->h - 1 - y) * size_t(rgba->w) * 4],
                                static_cast<unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                                size_t(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                glGenTextures(1, &e.tex.id);
                glBindTexture(GL_TEXTURE_2D, e.tex.id);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px4.data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                e.tex.width = rgba->w;
                e.tex.height = rgba->h;
                e.tex.serial = ++serials_;
                SDL_FreeSurface(rgba);
            }
        }
    }
    entries_[key] = e;
    return e.tex;
}

}  // namespace tessera
