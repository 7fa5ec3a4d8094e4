#pragma once
// Tweens of transforms and other values, built on the float tweens of the manager. Each is
// keyed by the transform (so kill(&transform) stops them) and ends when its object is gone.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "runtime/Ease.hpp"
#include "runtime/TweenManager.hpp"

namespace rt {

class Transform;

struct TweenOptions {
    std::optional<Ease> ease;  // none: the manager's default
    TimeMode timeMode = TimeMode::Default;
    float delay = 0.0f;
    InlineFunction<void()> onComplete;
};

TweenId tweenLocalScale(Transform& t, const glm::vec3& to, float duration, TweenOptions options = {});
TweenId tweenPosition(Transform& t, const glm::vec3& to, float duration, TweenOptions options = {});
// World height only; x and z stay free for whatever else moves the object.
TweenId tweenPositionY(Transform& t, float to, float duration, TweenOptions options = {});
// World rotation, along the shortest path.
TweenId tweenRotation(Transform& t, const glm::quat& to, float duration, TweenOptions options = {});
// A float with its own setter, keyed by `target`.
TweenId tweenFloat(const void* target, std::weak_ptr<LifeToken> guard, float from, float to, float duration,
                   InlineFunction<void(float)> setter, TweenOptions options = {});

}  // namespace rt
