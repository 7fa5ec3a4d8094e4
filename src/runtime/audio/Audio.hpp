#pragma once
// The runtime's sound: a music source and an effect source, played by a backend that the
// platform installs (none when headless: the sources keep their state and nothing is heard).
#include <vector>

#include "runtime/audio/AudioSource.hpp"

namespace rt {

class Audio {
public:
    AudioSource& music() { return music_; }
    AudioSource& effects() { return effects_; }

    // The backend is not owned; none detaches. Preloaded clips are handed to a new backend.
    void setBackend(AudioBackend* backend);
    AudioBackend* backend() const { return backend_; }
    void preload(const AudioClip& clip);

private:
    AudioSource music_{AudioChannel::Music};
    AudioSource effects_{AudioChannel::Effects};
    AudioBackend* backend_ = nullptr;
    std::vector<AudioClip> preloaded_;
};

}  // namespace rt
