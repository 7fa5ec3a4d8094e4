/*
 * Turns backend calls into entries of a bounded log, each stamped with its channel's volume at
 * that moment. The current clip, loop flag and volumes are kept beside the log, so they outlast
 * entries that drop out.
 */
#include "runtime/audio/RecordingAudioBackend.hpp"

#include <utility>

namespace rt {

void RecordingAudioBackend::playMusic(const AudioClip& clip, bool loop) {
    musicClip_ = clip.name;
    musicLoops_ = loop;
    add(What::MusicStart, clip.name, musicVolume_);
}

void RecordingAudioBackend::stopMusic() {
    musicClip_.clear();
    add(What::MusicStop, {}, musicVolume_);
}

void RecordingAudioBackend::setMusicPaused(bool paused) {
    add(paused ? What::MusicPause : What::MusicResume, {}, musicVolume_);
}

void RecordingAudioBackend::playEffect(const AudioClip& clip, float pitch) {
    add(What::Effect, clip.name, effectVolume_, pitch);
}

// Adds no entry of its own: a new volume shows up in the entries recorded after it.
void RecordingAudioBackend::setVolume(AudioChannel channel, float volume) {
    (channel == AudioChannel::Music ? musicVolume_ : effectVolume_) = volume;
}

std::vector<std::string> RecordingAudioBackend::effects() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.what == What::Effect) out.push_back(e.clip);
    return out;
}

void RecordingAudioBackend::add(What what, std::string clip, float volume, float pitch) {
    // Without this return, a capacity of 0 would equal the empty deque's size and pop_front()
    // would run on nothing.
    if (capacity_ == 0) return;
    if (entries_.size() == capacity_) entries_.pop_front();
    entries_.push_back({what, std::move(clip), volume, pitch});
}

}  // namespace rt
