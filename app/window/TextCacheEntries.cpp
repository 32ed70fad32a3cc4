// What the desktop and browser text caches share: texts unused for five seconds give back their textures.
#include "app/window/TextCache.h"

namespace tessera {

using namespace gl;

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > 300) {
            if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tessera
