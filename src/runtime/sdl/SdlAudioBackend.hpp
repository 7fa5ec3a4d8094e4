#pragma once
// Plays the runtime's audio sources on SDL2_mixer: music on a reserved channel (a loop repeats
// sample-exact), effects as one-shots on the other channels. The mix is made in floating point,
// so overlapping sounds add without clipping, and a peak limiter keeps the finished mix under
// -1 dBFS before the device gets it. Clips are converted to the mix's format when first needed
// (a track at another rate as a loop, see MixerClips); an effect played at another pitch is a
// resampled copy of its clip, made on first use and kept. Until the device is open it only
// keeps the sources' state; opening applies it (the music starts where the game asked). When no
// device can be opened the game runs silent.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/audio/AudioBackend.hpp"
#include "runtime/audio/PeakLimiter.hpp"
#include "runtime/sdl/SdlEventSink.hpp"

struct Mix_Chunk;

namespace rt {
class Log;

namespace sdl {

class SdlAudioBackend final : public AudioBackend, public SdlEventSink {
public:
    // OnFirstInput waits for the first key, click, touch or controller button (a browser lets
    // a page make sound only after one).
    enum class Start { Now, OnFirstInput };

    SdlAudioBackend(const Log& log, Start start);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the device once; later calls do nothing.
    void start();
    bool deviceOpen() const { return open_; }

    void preload(const AudioClip& clip) override;
    void playMusic(const AudioClip& clip, bool loop) override;
    void stopMusic() override;
    void setMusicPaused(bool paused) override;
    void playEffect(const AudioClip& clip, float pitch) override;
    void setVolume(AudioChannel channel, float volume) override;

    void handle(const SDL_Event& event) override;
    void frame(Runtime&) override {}

private:
    // A clip ready to play; the mixer plays from `samples`, which it does not own. A clip that
    // cannot be read has no chunk (and is not tried again).
    struct Sound {
        std::vector<float> samples;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Chunk* chunk(const AudioClip& clip, float pitch);
    static void LimitMix(void* self, unsigned char* stream, int bytes);
    void applyVolume(AudioChannel channel);
    void startMusicChannel();

    const Log& log_;
    Start start_;
    bool tried_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<AudioClip> clips_;
    std::map<std::string, Sound> sounds_;
    std::map<std::pair<std::string, int>, Sound> repitched_;  // by clip and pitch step
    std::unique_ptr<PeakLimiter> limiter_;
    int outputFrequency_ = 0;
    int outputChannels_ = 0;
    AudioClip music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace sdl
}  // namespace rt
