/*
 * Plays short sound effects by mixing them in software into one SDL audio stream. Opening starts
 * the audio subsystem and a device, converts each effect's WAV file to the device's rate as mono
 * 16-bit samples, and only then lets the stream run. Playing a sound just assigns its clip to a
 * voice; the callback on SDL's audio thread later adds up the voices. Clips and voices are shared
 * between the threads, so changes to them are made under the device lock.
 */
#include "app/window/SoundPlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

SoundPlayer::~SoundPlayer() {
    if (Audio::Backend() == this) Audio::SetBackend(nullptr);
    // Closing the device ends the callback, which reads the clips and voices, before those members
    // are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("Sound: none (") + SDL_GetError() + ")");
        return false;
    }
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SoundPlayer::Fill;
    want.userdata = this;
    // SDL converts our mono 16-bit stream to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) {
        Log::Line(std::string("Sound: no device (") + SDL_GetError() + ")");
        // Nothing will play: the audio subsystem's device watcher would otherwise wake ten times a second.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
        return false;
    }
    int loaded = 0;
    for (int s = 0; s < int(Sound::Count); ++s) loaded += Load(Sound(s));
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Line("Sound: " + std::to_string(loaded) + " effects on " + (driver ? driver : "?"));
    // SDL opens a device paused, so the callback first runs here, after the clips are in place.
    // Missing effects do not make opening fail; they stay silent.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SoundPlayer::Load(Sound sound) {
    const std::string path = Audio::ResourcePath(sound);
    const std::string file = Resources::Resolve(path, {".wav"});
    if (file.empty()) {
        Log::Line("Sound: missing " + path);
        return false;
    }
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) {
        Log::Line("Sound: cannot read " + file + ": " + SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    bool ok = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, spec_.freq) >= 0;
    std::vector<Uint8> buf;
    if (ok) {
        // The conversion works in place, so the buffer needs room for its largest intermediate
        // stage, not just for the input.
        buf.resize(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(buf.data(), data, bytes);
        cvt.len = int(bytes);
        cvt.buf = buf.data();
        ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
        // The converted length replaces the file's: 4000 bytes of 16-bit stereo at the device's
        // rate become 2000 bytes of mono, which makes 1000 samples below.
        if (cvt.needed) bytes = Uint32(cvt.len_cvt);
    }
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Line("Sound: cannot convert " + file + ": " + SDL_GetError());
        return false;
    }
    std::vector<int16_t> clip(bytes / 2);
    std::memcpy(clip.data(), buf.data(), clip.size() * 2);
    SDL_LockAudioDevice(device_);
    clips_[size_t(sound)] = std::move(clip);
    SDL_UnlockAudioDevice(device_);
    return true;
}

void SoundPlayer::Play(Sound sound, float volume) {
    if (!device_ || int(sound) < 0 || int(sound) >= int(Sound::Count)) return;
    const std::vector<int16_t>& clip = clips_[size_t(sound)];
    // An effect that did not load has an empty clip. Turning it away here also lets the callback
    // read a voice's first sample without a check.
    if (clip.empty()) return;
    SDL_LockAudioDevice(device_);
    // A free voice, else the one nearest its end.
    Voice* best = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) {
            best = &v;
            break;
        }
        // Compares the samples left: of voices with 300 and 50 to go, the second is cut off. If
        // the first voice is free the loop ends at once, so the best voice has a clip whenever
        // this runs.
        if (v.clip->size() - v.pos < best->clip->size() - best->pos) best = &v;
    }
    *best = {&clip, 0, volume};
    SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::Fill(void* self, Uint8* stream, int len) {
    auto* p = static_cast<SoundPlayer*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    // A frame is one 16-bit sample per channel: 1024 bytes of mono hold 512 frames.
    const size_t frames = size_t(len) / (2 * size_t(std::max<int>(1, p->spec_.channels)));
    const int channels = std::max<int>(1, p->spec_.channels);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (Voice& v : p->voices_) {
            if (!v.clip) continue;
            sum += float((*v.clip)[v.pos]) * v.volume;
            // A voice is freed as soon as its last sample is used, so the position of a busy voice
            // stays inside its clip.
            if (++v.pos >= v.clip->size()) v.clip = nullptr;
        }
        // Loud voices together can leave the 16-bit range: two at 20000 add up to 40000 and are
        // held at 32767. With no voice playing, the sum 0 writes silence.
        const auto s = int16_t(std::clamp(sum, -32768.0f, 32767.0f));
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = s;
    }
}

}  // namespace tessera
