// tessera_shotcheck PNG MIN_COLOURS [LOG]: exit 0 when the picture has at least MIN_COLOURS distinct colours and
// the log (if given) reports no GL error.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_set>

#include "LoadRgba.h"

int main(int argc, char** argv) {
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
    if (long(colours.size()) < need) {
        std::fprintf(stderr, "too few colours: %zu < %ld\n", colours.size(), need);
        return 1;
    }
    if (argc > 3) {
        std::ifstream log(argv[3]);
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
