/*
 * Play starts the squash and the camera shake at once, then runs the freeze as a sequence. Its
 * end, or the component being disabled or destroyed, puts the saved time scale back through
 * Resume.
 */
#include "match/HitFeel.hpp"

#include <algorithm>

#include "match/SquashAndStretch.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/FollowCamera.hpp"

void HitFeel::Play(float strength, SquashAndStretch* squash) {
    if (squash) squash->Play(settings.squash, settings.squashSeconds);
    if (camera) camera->shake(std::min(settings.maxShake, strength * settings.shakePerStrength), settings.shakeSeconds);
    if (settings.hitStopSeconds <= 0.0f) return;
    if (_stopping) stopSequence(_hitStop);
    _hitStop = startSequence(HitStop());
}

rt::Sequence HitFeel::HitStop() {
    rt::Time& time = runtime().time();
    // A restarted freeze keeps the scale saved by the first; reading it again here would save 0
    // and leave game time stopped.
    if (!_stopping) _scaleBefore = time.timeScale;
    _stopping = true;
    time.timeScale = 0.0f;
    co_await rt::realSeconds(settings.hitStopSeconds);
    Resume();
}

void HitFeel::Resume() {
    if (!_stopping) return;
    _stopping = false;
    runtime().time().timeScale = _scaleBefore;
}

// Stopped with its object, the freeze must not outlive it.
void HitFeel::onDisable() { Resume(); }
void HitFeel::onDestroy() { Resume(); }
