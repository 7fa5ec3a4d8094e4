#pragma once
// Plays the runtime's audio sources on SDL2_mixer: music on a reserved channel (a loop repeats
// sample-exact), effects as one-shots on the other channels. Until the device is open it only
// keeps the sources' state; opening applies it (the music starts where the game asked). When no
// device can be opened the game runs silent.
#include <map>
#include <string>
#include <vector>

#include "runtime/audio/AudioBackend.hpp"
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
    void playEffect(const AudioClip& clip) override;
    void setVolume(AudioChannel channel, float volume) override;

    void handle(const SDL_Event& event) override;
    void frame(Runtime&) override {}

private:
    Mix_Chunk* chunk(const AudioClip& clip);
    void applyVolume(AudioChannel channel);
    void startMusicChannel();

    const Log& log_;
    Start start_;
    bool tried_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<AudioClip> clips_;
    std::map<std::string, Mix_Chunk*> chunks_;
    AudioClip music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace sdl
}  // namespace rt
