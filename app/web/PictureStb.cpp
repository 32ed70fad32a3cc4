// Pictures for the browser build: stb_image decodes them from the preloaded files, so no image decoder of the
// browser (asynchronous, colour-managed) stands between the file and the texture.
#include <algorithm>
#include <cstring>

#include "app/window/Picture.h"
#include "platform/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace tessera {

bool ReadPicture(const std::string& file, int maxSide, Picture& out) {
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!px) {
        Log::Line("Texture not readable: " + file + " (" + stbi_failure_reason() + ")");
        return false;
    }
    std::vector<unsigned char> rgba(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    if (w > maxSide || h > maxSide) {
        float k = float(maxSide) / float(std::max(w, h));
        int nw = std::max(1, int(float(w) * k)), nh = std::max(1, int(float(h) * k));
        std::vector<unsigned char> scaled(size_t(nw) * size_t(nh) * 4);
        stbir_resize_uint8(rgba.data(), w, h, 0, scaled.data(), nw, nh, 0, 4);
        rgba.swap(scaled);
        w = nw;
        h = nh;
    }
    out.w = w;
    out.h = h;
    out.rgba.resize(rgba.size());
    // GL wants the first row at the bottom; pictures store the top row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgba[size_t(h - 1 - y) * size_t(w) * 4], &rgba[size_t(y) * size_t(w) * 4], size_t(w) * 4);
    return true;
}

}  // namespace tessera
