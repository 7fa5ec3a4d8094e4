#pragma once
#include <cstdint>

namespace rt {

// Easing curves of the tween manager (evaluated by tweeny).
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic,
};

// Maps progress in [0, 1] through the curve.
float evaluateEase(Ease ease, float t);

}  // namespace rt
