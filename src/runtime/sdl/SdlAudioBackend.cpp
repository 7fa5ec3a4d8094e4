#include "runtime/sdl/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/Log.hpp"

namespace rt::sdl {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;  // the music channel and up to 15 overlapping effects
// The rate of the game's sound files: clips load without resampling, so loops stay seamless;
// SDL converts the finished mix when the device runs at another rate.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend(const Log& log, Start start) : log_(log), start_(start) {
    if (start_ == Start::Now) this->start();
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::start() {
    if (tried_) return;
    tried_ = true;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_ || Mix_OpenAudioDevice(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        log_.warning(fmt::format("audio: no sound device ({}); the game runs silent", SDL_GetError()));
        return;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    log_.info(fmt::format("audio: {} Hz, {} channels, {}-bit samples", frequency, channels, SDL_AUDIO_BITSIZE(format)));
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    for (const AudioClip& clip : clips_) chunk(clip);
    applyVolume(AudioChannel::Music);
    applyVolume(AudioChannel::Effects);
    if (musicPlaying_) startMusicChannel();
}

void SdlAudioBackend::handle(const SDL_Event& event) {
    if (start_ != Start::OnFirstInput || tried_) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN: start(); break;
        default: break;
    }
}

Mix_Chunk* SdlAudioBackend::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(clip.file.string().c_str());
    if (!loaded) log_.warning(fmt::format("audio: cannot read {}: {}", clip.file.string(), Mix_GetError()));
    chunks_.emplace(clip.name, loaded);  // a failed clip is not tried again
    return loaded;
}

void SdlAudioBackend::preload(const AudioClip& clip) {
    if (std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(clip);
    if (open_) chunk(clip);
}

void SdlAudioBackend::startMusicChannel() {
    Mix_HaltChannel(kMusicChannel);
    if (Mix_Chunk* c = chunk(music_)) Mix_PlayChannel(kMusicChannel, c, musicLoop_ ? -1 : 0);
    if (musicPaused_) Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::playMusic(const AudioClip& clip, bool loop) {
    music_ = clip;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (open_) startMusicChannel();
}

void SdlAudioBackend::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudioBackend::setMusicPaused(bool paused) {
    musicPaused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(kMusicChannel);
    else
        Mix_Resume(kMusicChannel);
}

void SdlAudioBackend::playEffect(const AudioClip& clip) {
    if (!open_) return;
    if (Mix_Chunk* c = chunk(clip)) Mix_PlayChannel(-1, c, 0);  // all channels busy: the effect is dropped
}

void SdlAudioBackend::setVolume(AudioChannel channel, float volume) {
    (channel == AudioChannel::Music ? musicVolume_ : effectVolume_) = volume;
    if (open_) applyVolume(channel);
}

void SdlAudioBackend::applyVolume(AudioChannel channel) {
    if (channel == AudioChannel::Music) {
        Mix_Volume(kMusicChannel, MixerVolume(musicVolume_));
        return;
    }
    for (int c = kMusicChannel + 1; c < kChannels; ++c) Mix_Volume(c, MixerVolume(effectVolume_));
}

}  // namespace rt::sdl
