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
    for (auto& [k, t] : flat_)
        if (t.id) glDeleteTextures(1, &t.id);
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
        if (a == arrays_.end()) {
            arrays_.push_back({});
            a = arrays_.end() - 1;
            a->w = px.w;
            a->h = px.h;
        }
        slot.array = int(a - arrays_.begin());
        slot.layer = int(a->layers.size());
        a->layers.push_back(std::move(px));
        a->dirty = true;
        if (int(a->layers.size()) > a->capacity) {
            a->capacity = std::max(8, a->capacity * 2);
            a->reallocate = true;
        }
    }
    slots_[t->file] = slot;
    recent_[t] = {t->file, slot};
    return slot;
}

void TextureStore::Flush() {
    for (auto& a : arrays_) {
        if (!a.dirty) continue;
        if (!a.id) glGenTextures(1, &a.id);
        glBindTexture(GL_TEXTURE_2D_ARRAY, a.id);
        if (a.reallocate) {
            glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, a.w, a.h, a.capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A reallocated array lost its contents: upload every layer again.
        for (size_t i = 0; i < a.layers.size(); ++i)
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), a.w, a.h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            a.layers[i].rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        a.dirty = false;
        a.reallocate = false;
    }
}

Texture2D TextureStore::Get2D(const Texture* t) {
    if (!t || t->file.empty()) return {};
    auto it = flat_.find(t->file);
    if (it != flat_.end()) return it->second;
    Texture2D out;
    Pixels px;
    if (Read(t->file, px, 4096)) {
        glGenTextures(1, &out.id);
        glBindTexture(GL_TEXTURE_2D, out.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.w, px.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        out.width = px.w;
        out.height = px.h;
    }
    flat_[t->file] = out;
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
