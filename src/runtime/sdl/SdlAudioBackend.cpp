#include "runtime/sdl/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/Log.hpp"
#include "runtime/sdl/MixerClips.hpp"

namespace rt::sdl {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;  // the music channel and up to 15 overlapping effects
// The rate of the game's sound files: clips load without resampling, so loops stay seamless;
// SDL converts the finished mix when the device runs at another rate.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms
// The limiter: a little under -1 dBFS, so rounding to the device's format stays under it; a
// 2 ms look-ahead (the delay it adds) and a release short enough not to be heard as a dip.
constexpr double kCeilingDb = -1.2;
constexpr double kLookAheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.08;
// Pitches are rounded to steps of this size, so a clip has a handful of copies at most.
constexpr float kPitchStep = 0.01f;
constexpr float kMinPitch = 0.5f, kMaxPitch = 2.0f;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend(const Log& log, Start start) : log_(log), start_(start) {
    if (start_ == Start::Now) this->start();
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [key, copy] : repitched_) Mix_FreeChunk(copy.chunk);
        for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::start() {
    if (tried_) return;
    tried_ = true;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No format change allowed: the mix stays in float whatever the device takes (SDL converts).
    if (!subsystem_ || Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        log_.warning(fmt::format("audio: no sound device ({}); the game runs silent", SDL_GetError()));
        return;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    log_.info(fmt::format("audio: {} Hz, {} channels, {}-bit samples", frequency, channels, SDL_AUDIO_BITSIZE(format)));
    outputFrequency_ = frequency;
    outputChannels_ = channels;
    limiter_ = std::make_unique<PeakLimiter>(frequency, channels, kCeilingDb, kLookAheadSeconds, kReleaseSeconds);
    Mix_SetPostMix(&SdlAudioBackend::LimitMix, this);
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
    auto [it, added] = sounds_.try_emplace(clip.name);
    Sound& sound = it->second;
    if (!added) return sound.chunk;
    std::string error;
    sound.samples = ReadClipForMixer(clip.file, outputFrequency_, outputChannels_, error);
    if (sound.samples.empty()) {
        log_.warning(fmt::format("audio: cannot read {}: {}", clip.file.string(), error.empty() ? "no samples" : error));
        return nullptr;
    }
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(float)));
    return sound.chunk;
}

// Runs on the audio thread, the only user of the limiter once the device is open.
void SdlAudioBackend::LimitMix(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(backend->outputChannels_);
    backend->limiter_->process(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
}

Mix_Chunk* SdlAudioBackend::chunk(const AudioClip& clip, float pitch) {
    Mix_Chunk* original = chunk(clip);
    const int step = static_cast<int>(std::lround((std::clamp(pitch, kMinPitch, kMaxPitch) - 1.0f) / kPitchStep));
    if (!original || step == 0) return original;
    auto [it, added] = repitched_.try_emplace({clip.name, step});
    Sound& copy = it->second;
    if (!added) return copy.chunk;
    const Sound& source = sounds_.at(clip.name);
    copy.samples = Resampled(source.samples.data(), source.samples.size() / static_cast<std::size_t>(outputChannels_),
                             outputChannels_, 1.0 + step * static_cast<double>(kPitchStep));
    copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                   static_cast<Uint32>(copy.samples.size() * sizeof(float)));
    return copy.chunk;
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

void SdlAudioBackend::playEffect(const AudioClip& clip, float pitch) {
    if (!open_) return;
    if (Mix_Chunk* c = chunk(clip, pitch)) Mix_PlayChannel(-1, c, 0);  // all channels busy: the effect is dropped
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
