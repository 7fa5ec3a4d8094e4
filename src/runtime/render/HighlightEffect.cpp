/*
 * Times a hit flash in game time and reports its linear fade; a new hit restarts it at full
 * strength.
 */
#include "runtime/render/HighlightEffect.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

void HighlightEffect::hitFlash() {
    ++flashes_;
    flashedAt_ = runtime().time().time;
}

float HighlightEffect::flashLevel() const {
    if (flashedAt_ < 0.0 || fadeOut <= 0.0f) return 0.0f;
    const double age = runtime().time().time - flashedAt_;
    if (age >= fadeOut) return 0.0f;
    // With fadeOut 0.25 and intensity 1, an age of 0.1 gives 0.6.
    return flashIntensity * static_cast<float>(1.0 - age / fadeOut);
}

void HighlightEffect::awake() { runtime().drawRegistry().highlights.push_back(this); }
void HighlightEffect::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().highlights, this); }

}  // namespace rt
