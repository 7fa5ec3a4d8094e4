#pragma once
// What plays the runtime's two audio sources: a sound device, a recorder for tests, or nothing.
// The music channel holds one clip at a time; effects are one-shots that overlap.
#include <cstdint>

#include "runtime/audio/AudioClip.hpp"

namespace rt {

enum class AudioChannel : uint8_t { Music, Effects };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Makes a clip ready to play without delay (read and decoded ahead of its first use).
    virtual void preload(const AudioClip& clip) = 0;
    // Starts `clip` on the music channel from its beginning, replacing what played there.
    virtual void playMusic(const AudioClip& clip, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicPaused(bool paused) = 0;
    // `pitch` scales the playback rate (1: as recorded; 1.05: 5 % higher and shorter).
    virtual void playEffect(const AudioClip& clip, float pitch) = 0;
    // 0 to 1; applies at once, also to sounds already playing on the channel.
    virtual void setVolume(AudioChannel channel, float volume) = 0;
};

}  // namespace rt
