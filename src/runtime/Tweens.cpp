#include "runtime/Tweens.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace rt {

namespace {
TweenId startProgress(Transform& t, float duration, TweenOptions options, std::function<void(float)> apply) {
    TweenSpec spec;
    spec.target = &t;
    spec.guard = t.gameObject().lifeToken();
    spec.from = 0.0f;
    spec.to = 1.0f;
    spec.duration = duration;
    spec.delay = options.delay;
    spec.ease = options.ease;
    spec.timeMode = options.timeMode;
    spec.setter = std::move(apply);
    spec.onComplete = std::move(options.onComplete);
    return t.gameObject().runtime().tweens().start(std::move(spec));
}
}  // namespace

TweenId tweenLocalScale(Transform& t, const glm::vec3& to, float duration, TweenOptions options) {
    const glm::vec3 from = t.localScale;
    return startProgress(t, duration, std::move(options), [&t, from, to](float p) { t.localScale = from + (to - from) * p; });
}

TweenId tweenPosition(Transform& t, const glm::vec3& to, float duration, TweenOptions options) {
    const glm::vec3 from = t.position();
    return startProgress(t, duration, std::move(options), [&t, from, to](float p) { t.setPosition(from + (to - from) * p); });
}

TweenId tweenPositionY(Transform& t, float to, float duration, TweenOptions options) {
    const float from = t.position().y;
    return startProgress(t, duration, std::move(options), [&t, from, to](float p) {
        glm::vec3 pos = t.position();
        pos.y = from + (to - from) * p;
        t.setPosition(pos);
    });
}

TweenId tweenRotation(Transform& t, const glm::quat& to, float duration, TweenOptions options) {
    const glm::quat from = t.rotation();
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return startProgress(t, duration, std::move(options),
                         [&t, from, target](float p) { t.setRotation(glm::slerp(from, target, p)); });
}

TweenId tweenFloat(const void* target, std::weak_ptr<LifeToken> guard, float from, float to, float duration,
                   std::function<void(float)> setter, TweenOptions options) {
    TweenSpec spec;
    spec.target = target;
    spec.guard = std::move(guard);
    spec.from = from;
    spec.to = to;
    spec.duration = duration;
    spec.delay = options.delay;
    spec.ease = options.ease;
    spec.timeMode = options.timeMode;
    spec.setter = std::move(setter);
    spec.onComplete = std::move(options.onComplete);
    return Runtime::current().tweens().start(std::move(spec));
}

}  // namespace rt
