/*
 * Picks a phrase's language at each call and fills in its placeholder.
 */
#include "state/PlayerTexts.h"

#include "state/GameState.h"

namespace tessera {

const char* Phrase::Get() const {
    return Game().chinese ? zh : en;
}

std::string PlayerTexts::With(const char* pattern, const std::string& arg) {
    std::string s = pattern;
    size_t at = s.find("{0}");
    // Only the first {0} is replaced.
    if (at != std::string::npos) s.replace(at, 3, arg);
    return s;
}

}  // namespace tessera
