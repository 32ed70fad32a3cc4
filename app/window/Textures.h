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
    // Uploads layers added since the last call and rebuilds mipmaps; lets go of plain textures not asked for in the
    // last kUnusedSeconds (a screen left behind). now: seconds on any steady clock. True when memory was let go
    // of (pictures uploaded or textures deleted).
    bool Flush(float now);
    static constexpr float kUnusedSeconds = 5;

private:
    struct Pixels {
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
    };
    // One size of world picture. Its layers are uploaded at the next Flush and then dropped from memory: the GPU
    // copy is the only one. The array holds exactly the layers in use; new ones make it grow by a GPU copy.
    struct Array {
        GLuint id = 0;
        int w = 0, h = 0;
        int uploaded = 0;             // layers on the GPU
        std::vector<Pixels> pending;  // layers read since, uploaded by the next Flush
    };
    bool Read(const std::string& file, Pixels& out, int maxSide);
    // A new texture for the array with room for layers, holding the uploaded layers of the old one.
    void Grow(Array& a, int layers);

    std::map<std::string, ArraySlot> slots_;
    // Asked every frame for every material: by texture object first, checked against its file.
    struct Recent {
        std::string file;
        ArraySlot slot;
    };
    std::unordered_map<const Texture*, Recent> recent_;
    struct Flat {
        Texture2D tex;
        float lastUsed = 0;
    };
    std::map<std::string, Flat> flat_;
    float now_ = 0;
    std::vector<Array> arrays_;
    GLuint whiteArray_ = 0, white2D_ = 0;
    GLuint copyFbo_ = 0;     // reads layers of an array that grows
    bool uploaded_ = false;  // pictures uploaded (and mipmaps drawn) since the last Flush
};

}  // namespace tessera
