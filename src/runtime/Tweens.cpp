/*
 * Turns changes of a transform into float tweens run by the current runtime's TweenManager. Each
 * transform tween reads its start value at the call, not after its delay, and its setter blends
 * from there by an eased progress that ends at 1. They all pass through startProgress to
 * tweenFloat, which fills the TweenSpec.
 */
#include "runtime/Tweens.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace rt {

namespace {
TweenId startProgress(Transform& t, float duration, TweenOptions options, InlineFunction<void(float)> apply) {
    // The setters hold the transform by reference, so the owner's life token is the guard: the
    // manager checks it before calling a setter.
    return tweenFloat(&t, t.gameObject().lifeToken(), 0.0f, 1.0f, duration, std::move(apply), std::move(options));
}
}  // namespace

TweenId tweenLocalScale(Transform& t, const glm::vec3& to, float duration, TweenOptions options) {
    const glm::vec3 from = t.localScale();
    return startProgress(t, duration, std::move(options),
                         [&t, from, to](float p) { t.setLocalScale(from + (to - from) * p); });
}

TweenId tweenPosition(Transform& t, const glm::vec3& to, float duration, TweenOptions options) {
    const glm::vec3 from = t.position();
    return startProgress(t, duration, std::move(options), [&t, from, to](float p) { t.setPosition(from + (to - from) * p); });
}

TweenId tweenPositionY(Transform& t, float to, float duration, TweenOptions options) {
    const float from = t.position().y;
    return startProgress(t, duration, std::move(options), [&t, from, to](float p) {
        // x and z are read afresh at each step, so other movement along them survives; y from 1 to
        // 3 at progress 0.5 gives 2.
        glm::vec3 pos = t.position();
        pos.y = from + (to - from) * p;
        t.setPosition(pos);
    });
}

TweenId tweenRotation(Transform& t, const glm::quat& to, float duration, TweenOptions options) {
    const glm::quat from = t.rotation();
    // The sign nearer to `from` gives the shorter arc: from no turn, a 270 degree turn runs as 90
    // degrees the other way.
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return startProgress(t, duration, std::move(options),
                         [&t, from, target](float p) { t.setRotation(glm::slerp(from, target, p)); });
}

TweenId tweenFloat(const void* target, std::weak_ptr<LifeToken> guard, float from, float to, float duration,
                   InlineFunction<void(float)> setter, TweenOptions options) {
    TweenSpec tween;
    tween.target = target;
    tween.guard = std::move(guard);
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    tween.delay = options.delay;
    tween.ease = options.ease;
    tween.timeMode = options.timeMode;
    tween.setter = std::move(setter);
    tween.onComplete = std::move(options.onComplete);
    // No value is set yet: the setter first runs in a manager update, even for a zero duration.
    return Runtime::current().tweens().start(std::move(tween));
}

}  // namespace rt
