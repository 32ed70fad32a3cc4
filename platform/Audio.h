#pragma once
// Short sound effects, played by the backend that is installed. With none (headless runs, tests, a machine with no
// sound device) playing is silent and nothing else changes.

#include <string>

namespace tessera {

enum class Sound { Pick, Match, Refused, Hint, ShapeCleared, Reshuffle, Button, Celebration, Count };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume 0-1, already silenced by the mute switch.
    virtual void Play(Sound sound, float volume) = 0;
};

struct Audio {
    static void Play(Sound sound);
    // Percent 0-100 and the mute switch, as the settings page stores them.
    static void SetVolume(int percent);
    static void SetMuted(bool muted);
    static int volume();
    static bool muted();
    // Not owned; null for silence.
    static void SetBackend(AudioBackend* backend);
    static AudioBackend* Backend();
    // Resource path of a sound's file: "Sounds/pick" ...
    static std::string ResourcePath(Sound sound);
    // How many times each sound was asked for since the last reset, heard or not.
    static int Requests(Sound sound);
    static void ResetRequests();
};

}  // namespace tessera
