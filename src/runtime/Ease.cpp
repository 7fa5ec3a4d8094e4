/*
 * Evaluates an easing curve at a single point by running tweeny's function from 0 to 1 at position
 * t, with the ends handled here.
 */
#include "runtime/Ease.hpp"

#include <cmath>
#include <cstdint>
#include <tweeny/easing.h>

namespace rt {

float evaluateEase(Ease ease, float t) {
    using E = tweeny::easing;
    // Progress outside the range is clamped, so a tween that oversteps to 1.2 still ends on
    // exactly 1 whatever the curve.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        // At t = 0.5 InQuad gives 0.25 and OutQuad 0.75.
        case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
        // The Back curves and OutElastic leave the 0 to 1 range on their way, so callers must cope
        // with results below 0 or above 1.
        case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is not one of the enumerators, which is then treated as linear.
    return t;
}

}  // namespace rt
