/*
 * Each call updates the source's own fields and then passes the change on if a backend is
 * attached. That lets attach() rebuild volume, music and pause on a new backend from these fields
 * alone.
 */
#include "runtime/audio/AudioSource.hpp"

#include <algorithm>

namespace rt {

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    if (backend_) backend_->setVolume(channel_, volume_);
}

// Clips compare by name, so setting the current one again leaves it playing, even if its file
// differs.
void AudioSource::setClip(const AudioClip& clip) {
    if (clip == clip_) return;
    stop();
    clip_ = clip;
}

// With an empty clip this stops the music channel instead, and isPlaying() stays false.
void AudioSource::play() {
    playing_ = !clip_.empty();
    paused_ = false;
    if (!backend_) return;
    if (playing_)
        backend_->playMusic(clip_, loop);
    else
        backend_->stopMusic();
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    if (backend_) backend_->stopMusic();
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (backend_) backend_->setMusicPaused(true);
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (backend_) backend_->setMusicPaused(false);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float pitch) {
    if (backend_ && !oneShot.empty()) backend_->playEffect(oneShot, pitch);
}

void AudioSource::attach(AudioBackend* backend) {
    backend_ = backend;
    if (!backend_) return;
    backend_->setVolume(channel_, volume_);
    // Music that was playing restarts from its beginning on the new backend; past one-shots are
    // not repeated.
    if (channel_ != AudioChannel::Music || !playing_) return;
    backend_->playMusic(clip_, loop);
    if (paused_) backend_->setMusicPaused(true);
}

}  // namespace rt
