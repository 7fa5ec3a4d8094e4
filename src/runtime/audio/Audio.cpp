/*
 * Remembers each distinct non-empty clip it is asked to preload, with or without a backend, so
 * setBackend() can hand the whole list to a newcomer before the two sources attach and music may
 * restart.
 */
#include "runtime/audio/Audio.hpp"

#include <algorithm>

namespace rt {

void Audio::setBackend(AudioBackend* backend) {
    backend_ = backend;
    if (backend_)
        for (const AudioClip& clip : preloaded_) backend_->preload(clip);
    music_.attach(backend_);
    effects_.attach(backend_);
}

void Audio::preload(const AudioClip& clip) {
    if (clip.empty() || std::find(preloaded_.begin(), preloaded_.end(), clip) != preloaded_.end()) return;
    preloaded_.push_back(clip);
    if (backend_) backend_->preload(clip);
}

}  // namespace rt
