#pragma once
// Reads a picture file as RGBA rows, bottom row first as GL wants them, scaled down to fit maxSide. The desktop
// reads through SDL_image, the browser build through stb_image.

#include <string>
#include <vector>

namespace tessera {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool ReadPicture(const std::string& file, int maxSide, Picture& out);

}  // namespace tessera
