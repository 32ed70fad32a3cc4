// What the desktop and browser text caches share: the lookup, the upload, and texts unused for five seconds giving
// back their textures.
#include "app/window/TextCache.h"

namespace tessera {

using namespace gl;

TextTexture TextCache::Get(const std::string& text, int px, int wrapWidth, int align) {
    if (text.empty()) return {};
    auto key = std::make_tuple(text, px, wrapWidth, align);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.frame = frame_;
        return it->second.tex;
    }
    Entry e;
    e.frame = frame_;
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (Render(text, px, wrapWidth, align, rgba, w, h)) {
        glGenTextures(1, &e.tex.id);
        glBindTexture(GL_TEXTURE_2D, e.tex.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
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

void TextCache::ReleaseTextures() {
    for (auto& [k, e] : entries_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
    entries_.clear();
}

void TextCache::EndFrame(float now) {
    // By the clock, not by frames: an untouched screen draws one frame a second or none, and each second of its
    // clock is a text of its own.
    for (auto& [k, e] : entries_)
        if (e.frame == frame_) e.lastUsed = now;
    ++frame_;
    if (now >= lastSweep_ && now - lastSweep_ < 1) return;
    lastSweep_ = now;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second.lastUsed > kUnusedSeconds) {
            if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tessera
