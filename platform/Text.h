#pragma once
// Number texts as the level data, tile names and logs write them.

#include <string>
#include <string_view>

namespace tessera {

// Digits as the level data and tile names hold them: every character counts as its code minus '0' (no check),
// in unsigned arithmetic, so an overlong or damaged number wraps instead of overflowing.
int ParseDecimal(std::string_view text);

// Shortest text that reads back as the same float ("83.4", "0.5").
std::string FloatText(float v);

}  // namespace tessera
