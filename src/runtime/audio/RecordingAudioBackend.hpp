#pragma once
// The headless backend: plays nothing and writes down what would have been heard, so tests and
// headless runs can see it. The record keeps the latest `capacity` entries.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "runtime/audio/AudioBackend.hpp"

namespace rt {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class What : uint8_t { MusicStart, MusicStop, MusicPause, MusicResume, Effect };
    struct Entry {
        What what;
        std::string clip;  // the clip started or the effect played; empty for the others
        float volume;      // the channel's volume at that moment
        float pitch = 1.0f;  // an effect's playback rate
        bool operator==(const Entry&) const = default;
    };

    explicit RecordingAudioBackend(std::size_t capacity = 256) : capacity_(capacity) {}

    void preload(const AudioClip& clip) override { preloaded_.push_back(clip.name); }
    void playMusic(const AudioClip& clip, bool loop) override;
    void stopMusic() override;
    void setMusicPaused(bool paused) override;
    void playEffect(const AudioClip& clip, float pitch) override;
    void setVolume(AudioChannel channel, float volume) override;

    const std::deque<Entry>& entries() const { return entries_; }
    // The effects played, oldest first.
    std::vector<std::string> effects() const;
    void clear() { entries_.clear(); }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::string& musicClip() const { return musicClip_; }
    bool musicLoops() const { return musicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectVolume() const { return effectVolume_; }

private:
    void add(What what, std::string clip, float volume, float pitch = 1.0f);

    std::size_t capacity_;
    std::deque<Entry> entries_;
    std::vector<std::string> preloaded_;
    std::string musicClip_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace rt
