/*
 * Records a burst's play count and start time, from which its playing state is derived.
 */
#include "runtime/render/ParticleEffect.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

void ParticleEffect::play() {
    ++timesPlayed_;
    lastPlayedAt_ = runtime().time().time;
}

// The count test matters: unplayed at time 0, 0 - (-1) is under a duration of 2.
bool ParticleEffect::playing() const {
    return timesPlayed_ > 0 && runtime().time().time - lastPlayedAt_ < duration;
}

void ParticleEffect::awake() { runtime().drawRegistry().particles.push_back(this); }
void ParticleEffect::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().particles, this); }

}  // namespace rt
