/*
 * Loads a picture through SDL_image, brings it to one pixel format, shrinks it if a side exceeds
 * maxSide and copies its rows in reverse order into the output.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "app/window/Picture.h"
#include "platform/Log.h"

namespace tessera {

bool ReadPicture(const std::string& file, int maxSide, Picture& out) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Line("Texture not readable: " + file + " (" + IMG_GetError() + ")");
        return false;
    }
    // On a little-endian machine this packed format lies in memory as the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    int w = rgba->w, h = rgba->h;
    if (w > maxSide || h > maxSide) {
        // One factor for both sides keeps the shape: 4096 x 1024 with maxSide 1024 becomes 1024 x
        // 256. A 4096 x 2 strip would get height 0, so each side is held at 1 or more.
        float k = float(maxSide) / float(std::max(w, h));
        int nw = std::max(1, int(float(w) * k)), nh = std::max(1, int(float(h) * k));
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ABGR8888);
        // Without this the blit would blend by alpha into the empty target instead of copying
        // colour and alpha as they are.
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(rgba, nullptr, scaled, nullptr);
        SDL_FreeSurface(rgba);
        rgba = scaled;
        w = nw;
        h = nh;
    }
    out.w = w;
    out.h = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    // Rows are copied singly because the pitch may exceed w * 4 bytes.
    SDL_LockSurface(rgba);
    // GL wants the first row at the bottom; pictures store the top row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgba[size_t(h - 1 - y) * size_t(w) * 4],
                    static_cast<unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace tessera
