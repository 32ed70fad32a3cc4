/*
 * Loads pictures from files and keeps them on the GPU in two ways. Slot assigns a world picture a
 * layer in the array of its size but only queues the pixels; Flush later grows the array and
 * uploads them, so an array's id is 0 before its first Flush and changes whenever layers are
 * added. Get2D uploads an interface picture at once, and Flush deletes it after it has gone
 * unused. Both remember failed reads by file name, so a bad file is read once. Apart from Read,
 * the work needs a current OpenGL context whenever textures are made or deleted.
 */
#include "app/window/Textures.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/window/Picture.h"
#include "platform/Log.h"

namespace tessera {

using namespace gl;

TextureStore::~TextureStore() {
    for (auto& a : arrays_)
        if (a.id) glDeleteTextures(1, &a.id);
    for (auto& [k, f] : flat_)
        if (f.tex.id) glDeleteTextures(1, &f.tex.id);
    if (copyFbo_) glDeleteFramebuffers(1, &copyFbo_);
    if (whiteArray_) glDeleteTextures(1, &whiteArray_);
    if (white2D_) glDeleteTextures(1, &white2D_);
}

bool TextureStore::Read(const std::string& file, Pixels& out, int maxSide) {
    Picture p;
    if (!ReadPicture(file, maxSide, p)) return false;
    out.w = p.w;
    out.h = p.h;
    out.rgba = std::move(p.rgba);
    return true;
}

ArraySlot TextureStore::Slot(const Texture* t) {
    if (!t || t->file.empty()) return {};
    // The pointer alone is not proof: the object may have been given another file, or its address
    // reused by a new one. Comparing the file name catches both.
    if (auto r = recent_.find(t); r != recent_.end() && r->second.file == t->file) return r->second.slot;
    auto it = slots_.find(t->file);
    if (it != slots_.end()) {
        recent_[t] = {t->file, it->second};
        return it->second;
    }
    ArraySlot slot;
    Pixels px;
    if (Read(t->file, px, 1024)) {
        auto a =
            std::find_if(arrays_.begin(), arrays_.end(), [&](const Array& x) { return x.w == px.w && x.h == px.h; });
        // push_back may move the arrays, so the iterator is taken again afterwards. Slots hold an
        // index rather than a pointer for the same reason, and arrays are never removed, so an
        // index stays valid.
        if (a == arrays_.end()) {
            arrays_.push_back({});
            a = arrays_.end() - 1;
            a->w = px.w;
            a->h = px.h;
        }
        slot.array = int(a - arrays_.begin());
        // Queued pictures count as well: with 3 layers uploaded and 2 pending, the new one gets
        // layer 5. Flush uploads the queue in this same order, which is what makes the number come
        // true.
        slot.layer = a->uploaded + int(a->pending.size());
        a->pending.push_back(std::move(px));
    }
    // Stored after a failed read too, with array and layer still -1.
    slots_[t->file] = slot;
    recent_[t] = {t->file, slot};
    return slot;
}

// Leaves the new texture bound to GL_TEXTURE_2D_ARRAY, and Flush relies on that for its uploads
// and mipmaps. Only level 0 is allocated and copied, so mipmaps must be generated afterwards.
void TextureStore::Grow(Array& a, int layers) {
    GLuint grown = 0;
    glGenTextures(1, &grown);
    glBindTexture(GL_TEXTURE_2D_ARRAY, grown);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, a.w, a.h, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (a.id && a.uploaded > 0) {
        // The layers already there come over on the GPU, one read framebuffer layer at a time.
        GLint drawn = 0, read = 0;
        // The caller's framebuffer bindings are saved here and put back after the copy, so growing
        // an array does not redirect later drawing.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        if (!copyFbo_) glGenFramebuffers(1, &copyFbo_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
        for (int i = 0; i < a.uploaded; ++i) {
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, a.id, 0, i);
            // Reads from the framebuffer, where the old layer i is attached, and writes to layer i
            // of the bound new texture. Layer numbers therefore survive growth, and slots already
            // handed out stay right.
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, 0, 0, a.w, a.h);
        }
        // Detached before the old texture is deleted below, so the framebuffer kept for reuse does
        // not hold on to it.
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
    }
    if (a.id) glDeleteTextures(1, &a.id);
    a.id = grown;
}

bool TextureStore::Flush(float now) {
    now_ = now;
    bool freed = false;
    for (auto it = flat_.begin(); it != flat_.end();) {
        // A picture that failed to load stays remembered, so it is not read (and reported) every frame.
        if (it->second.tex.id && now - it->second.lastUsed > kUnusedSeconds) {
            glDeleteTextures(1, &it->second.tex.id);
            it = flat_.erase(it);
            freed = true;
        } else {
            ++it;
        }
    }
    for (auto& a : arrays_) {
        if (a.pending.empty()) continue;
        freed = true;
        const int layers = a.uploaded + int(a.pending.size());
        // With 4 layers uploaded and 2 pending, the array grows to 6: Grow copies layers 0 to 3
        // and the loop fills 4 and 5.
        Grow(a, layers);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (size_t i = 0; i < a.pending.size(); ++i)
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, a.uploaded + GLint(i), a.w, a.h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            a.pending[i].rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        a.uploaded = layers;
        // Swap, not clear: the pictures' memory goes back now.
        std::vector<Pixels>().swap(a.pending);
        uploaded_ = true;
    }
    if (uploaded_) {
        // Mipmaps are drawn. A frame begun while those draws still wait in a software rasteriser's queue has its
        // passes binned into further slots of that queue, which hold the binned triangles until the queue is as
        // busy again: 13 MB for the shadow map of the largest levels, kept for good. One wait after an upload
        // lets the frame start on an idle queue.
        glFinish();
        uploaded_ = false;
    }
    return freed;
}

Texture2D TextureStore::Get2D(const Texture* t) {
    if (!t || t->file.empty()) return {};
    auto it = flat_.find(t->file);
    if (it != flat_.end()) {
        // The stamp is the time of the last Flush, as no clock is read here. An id returned now
        // may be deleted by a later Flush, so callers should ask again each frame instead of
        // keeping it.
        it->second.lastUsed = now_;
        return it->second.tex;
    }
    Texture2D out;
    Pixels px;
    if (Read(t->file, px, 4096)) {
        glGenTextures(1, &out.id);
        glBindTexture(GL_TEXTURE_2D, out.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.w, px.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Makes the next Flush wait for these mipmaps as well, even if no array grew.
        uploaded_ = true;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        out.width = px.w;
        out.height = px.h;
    }
    // A failed read is stored with id 0; Flush skips such entries, so they stay for the life of
    // the store.
    flat_[t->file] = {out, now_};
    return out;
}

GLuint TextureStore::WhiteArray() {
    if (!whiteArray_) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteArray_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, whiteArray_);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return whiteArray_;
}

GLuint TextureStore::White2D() {
    if (!white2D_) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white2D_);
        glBindTexture(GL_TEXTURE_2D, white2D_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white2D_;
}

}  // namespace tessera
