/*
 * Passes sound requests to the installed backend, applying the volume and the mute switch on the
 * way. All state is shared by the whole program, and the request counts grow even when nothing is
 * heard.
 */
#include "platform/Audio.h"

#include <algorithm>

namespace tessera {

namespace {
AudioBackend* gBackend = nullptr;
int gVolume = 80;
bool gMuted = false;
int gRequests[int(Sound::Count)] = {};
// File names in the order of the Sound enum; a new sound needs its name at the same position.
const char* const kNames[int(Sound::Count)] = {"pick",          "match",     "refused", "hint",
                                               "shape_cleared", "reshuffle", "button",  "celebration"};
}  // namespace

void Audio::Play(Sound sound) {
    int i = int(sound);
    if (i < 0 || i >= int(Sound::Count)) return;
    // Counted before the silence checks, so muted requests are included.
    ++gRequests[i];
    if (!gBackend || gMuted || gVolume <= 0) return;
    // Percent becomes a factor, so 80 is played at 0.8.
    gBackend->Play(sound, float(gVolume) / 100.0f);
}

void Audio::SetVolume(int percent) {
    gVolume = std::clamp(percent, 0, 100);
}
void Audio::SetMuted(bool muted) {
    gMuted = muted;
}
int Audio::volume() {
    return gVolume;
}
bool Audio::muted() {
    return gMuted;
}
void Audio::SetBackend(AudioBackend* backend) {
    gBackend = backend;
}
AudioBackend* Audio::Backend() {
    return gBackend;
}

std::string Audio::ResourcePath(Sound sound) {
    int i = int(sound);
    return i >= 0 && i < int(Sound::Count) ? std::string("Sounds/") + kNames[i] : std::string();
}

int Audio::Requests(Sound sound) {
    int i = int(sound);
    return i >= 0 && i < int(Sound::Count) ? gRequests[i] : 0;
}
void Audio::ResetRequests() {
    std::fill(std::begin(gRequests), std::end(gRequests), 0);
}

}  // namespace tessera
