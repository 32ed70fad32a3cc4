// tessera_contrastcheck PNG MIN_RATIO X Y W H [X Y W H ...]: exit 0 when, in every rectangle (pixels, origin top
// left), the text stands out from what lies behind it by at least MIN_RATIO. The background is the rectangle's
// median luminance, the text its most different pixels on either side; the ratio is the usual (L1 + 0.05) /
// (L2 + 0.05) of relative luminances.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "LoadRgba.h"

namespace {
double Linear(unsigned char c) {
    double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr, "usage: tessera_contrastcheck PNG MIN_RATIO X Y W H [X Y W H ...]\n");
        return 2;
    }
    SDL_Surface* rgba = LoadRgba(argv[1]);
    if (!rgba) return 1;
    double need = std::strtod(argv[2], nullptr);
    int failed = 0;
    SDL_LockSurface(rgba);
    for (int a = 3; a + 3 < argc; a += 4) {
        int x0 = std::atoi(argv[a]), y0 = std::atoi(argv[a + 1]), w = std::atoi(argv[a + 2]),
            h = std::atoi(argv[a + 3]);
        std::vector<double> lum;
        for (int y = std::max(0, y0); y < std::min(rgba->h, y0 + h); ++y) {
            const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
            for (int x = std::max(0, x0); x < std::min(rgba->w, x0 + w); ++x) {
                const unsigned char* p = row + 4 * x;
                lum.push_back(0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]));
            }
        }
        if (lum.size() < 16) {
            std::fprintf(stderr, "rectangle %d %d %d %d is outside the picture\n", x0, y0, w, h);
            ++failed;
            continue;
        }
        std::sort(lum.begin(), lum.end());
        double back = lum[lum.size() / 2];
        double dark = lum[lum.size() / 200], light = lum[lum.size() - 1 - lum.size() / 200];
        double ratio = std::max(Ratio(light, back), Ratio(back, dark));
        std::printf("%s %d %d %d %d: background %.3f text %.3f / %.3f contrast %.2f\n", argv[1], x0, y0, w, h, back,
                    dark, light, ratio);
        if (ratio < need) ++failed;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return failed ? 1 : 0;
}
