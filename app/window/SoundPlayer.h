#pragma once
// Plays the game's sound effects through SDL's audio: each effect's WAV file is loaded once and converted to the
// device's format, and a few voices are mixed in the audio callback. No audio device is not an error: the game
// stays silent.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Audio.h"

namespace tessera {

class SoundPlayer : public AudioBackend {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer() override;

    // Opens the default device and loads the effects; false (and a log line) when there is no device.
    bool Open();
    void Play(Sound sound, float volume) override;

private:
    struct Voice {
        const std::vector<int16_t>* clip = nullptr;
        size_t pos = 0;
        float volume = 0;
    };
    static void Fill(void* self, Uint8* stream, int len);
    bool Load(Sound sound);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool subsystemUp_ = false;
    std::array<std::vector<int16_t>, size_t(Sound::Count)> clips_;
    std::array<Voice, 8> voices_{};
};

}  // namespace tessera
