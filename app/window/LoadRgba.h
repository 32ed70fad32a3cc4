#pragma once
// Reads a picture as 32-bit RGBA for the screenshot checking tools; prints why on failure.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

inline SDL_Surface* LoadRgba(const char* path) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}
