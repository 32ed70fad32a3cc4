// tessera_shotcheck PNG MIN_COLOURS [LOG]: exit 0 when the picture has at least MIN_COLOURS distinct colours and
// the log (if given) reports no GL error.
// tessera_shotcheck --same PNG PNG: exit 0 when the two pictures are the same to the pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_set>

#include "LoadRgba.h"

namespace {
// The result is the process exit code. It starts as failure, so a picture that does not load skips
// both branches and still returns 1.
int Same(const char* a, const char* b) {
    SDL_Surface* pa = LoadRgba(a);
    SDL_Surface* pb = LoadRgba(b);
    int rc = 1;
    if (pa && pb && (pa->w != pb->w || pa->h != pb->h)) {
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", a, pa->w, pa->h, b, pb->w, pb->h);
    } else if (pa && pb) {
        long differ = 0;
        int firstX = -1, firstY = -1;
        SDL_LockSurface(pa);
        SDL_LockSurface(pb);
        for (int y = 0; y < pa->h; ++y) {
            // Rows are found through the pitch, in bytes, because a surface may pad its rows
            // beyond the visible width. Each pixel is then compared as one whole value, all
            // channels at once.
            auto* ra = reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(pa->pixels) + y * pa->pitch);
            auto* rb = reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(pb->pixels) + y * pb->pitch);
            // The count goes up only for a differing pixel, and its old value 0 marks the first in
            // row order: if (7,2) and (3,5) differ, the report is 2 pixels, the first at 7,2.
            for (int x = 0; x < pa->w; ++x)
                if (ra[x] != rb[x] && differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        }
        SDL_UnlockSurface(pa);
        SDL_UnlockSurface(pb);
        if (differ == 0) {
            rc = 0;
        } else {
            std::fprintf(stderr, "%ld pixels differ, the first at %d,%d from the top left\n", differ, firstX, firstY);
        }
    }
    // One picture may have loaded when the other did not, so each is released on its own.
    if (pa) SDL_FreeSurface(pa);
    if (pb) SDL_FreeSurface(pb);
    return rc;
}
}  // namespace

// Exit code 2 means wrong usage; 1 means a failed check or an input that could not be read.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--same") return Same(argv[2], argv[3]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessera_shotcheck PNG MIN_COLOURS [LOG]\n");
        return 2;
    }
    SDL_Surface* rgba = LoadRgba(argv[1]);
    if (!rgba) return 1;
    std::unordered_set<unsigned> colours;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row =
            reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
    }
    SDL_UnlockSurface(rgba);
    std::printf("%s: %dx%d, %zu colours\n", argv[1], rgba->w, rgba->h, colours.size());
    SDL_FreeSurface(rgba);
    long need = std::strtol(argv[2], nullptr, 10);
    // The minimum itself passes: with 16 asked for, 16 colours go on to the log check and 15 end
    // here.
    if (long(colours.size()) < need) {
        std::fprintf(stderr, "too few colours: %zu < %ld\n", colours.size(), need);
        return 1;
    }
    if (argc > 3) {
        std::ifstream log(argv[3]);
        // A log that was named but cannot be opened fails the check, as nothing could be said
        // about its errors.
        if (!log) {
            std::fprintf(stderr, "no log %s\n", argv[3]);
            return 1;
        }
        std::string line;
        while (std::getline(log, line))
            if (line.find("GL error") != std::string::npos) {
                std::fprintf(stderr, "log: %s\n", line.c_str());
                return 1;
            }
    }
    return 0;
}
