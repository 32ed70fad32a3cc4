#pragma once
// Pictures on the GPU: world materials go into texture arrays (one per picture size) so that tiles with different
// faces share one draw call; interface pictures are plain 2D textures.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/Gl.h"
#include "platform/Render.h"

namespace tessera {

struct ArraySlot {
    int array = -1;  // index into TextureStore::arrays(); -1: no picture
    int layer = -1;
};

struct Texture2D {
    GLuint id = 0;
    int width = 0, height = 0;
};

class TextureStore {
public:
    ~TextureStore();
    // The array layer holding the texture's picture, loading it on first use.
    ArraySlot Slot(const Texture* t);
    // A plain texture for the interface and particles; id 0 when the picture cannot be read.
    Texture2D Get2D(const Texture* t);
    GLuint ArrayId(int array) const { return arrays_[size_t(array)].id; }
    GLuint WhiteArray();
    GLuint White2D();
    // Uploads layers added since the last call and rebuilds mipmaps.
    void Flush();

private:
    struct Pixels {
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
    };
    struct Array {
        GLuint id = 0;
        int w = 0, h = 0, capacity = 0;
        std::vector<Pixels> layers;
        bool dirty = false;
        bool reallocate = false;
    };
    bool Read(const std::string& file, Pixels& out, int maxSide);

    std::map<std::string, ArraySlot> slots_;
    // Asked every frame for every material: by texture object first, checked against its file.
    struct Recent {
        std::string file;
        ArraySlot slot;
    };
    std::unordered_map<const Texture*, Recent> recent_;
    std::map<std::string, Texture2D> flat_;
    std::vector<Array> arrays_;
    GLuint whiteArray_ = 0, white2D_ = 0;
};

}  // namespace tessera
