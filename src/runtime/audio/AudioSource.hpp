#pragma once
// One of the runtime's two audio sources: a clip, a volume, a loop flag and a play state.
// The state lives here, so the game reads the same values with or without a sound device; the
// backend, when there is one, only hears about the changes.
#include "runtime/audio/AudioBackend.hpp"

namespace rt {

class AudioSource {
public:
    explicit AudioSource(AudioChannel channel) : channel_(channel) {}

    bool loop = false;

    const AudioClip& clip() const { return clip_; }
    // A new clip stops what plays; play() then starts it.
    void setClip(const AudioClip& clip);

    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void setVolume(float volume);

    // Plays `clip` from its beginning (the music channel).
    void play();
    void stop();
    void pause();
    // Resumes after pause(); nothing when not paused.
    void unPause();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }

    // Plays `oneShot` once over whatever already plays (the effect channel), at `pitch` times
    // its recorded rate.
    void playOneShot(const AudioClip& oneShot, float pitch = 1.0f);

    // Tells the new backend (or none) the source's current state.
    void attach(AudioBackend* backend);

private:
    AudioChannel channel_;
    AudioBackend* backend_ = nullptr;
    AudioClip clip_;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace rt
