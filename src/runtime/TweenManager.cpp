#include "runtime/TweenManager.hpp"

#include <algorithm>

namespace rt {

TweenId TweenManager::start(TweenSpec spec) {
    Tween t{nextId_++, std::move(spec), defaultEase_, defaultTimeMode_};
    // An empty guard means the tween guards nothing, not that its object is gone.
    const std::weak_ptr<LifeToken> none;
    t.guarded = t.spec.guard.owner_before(none) || none.owner_before(t.spec.guard);
    if (t.spec.ease) t.ease = *t.spec.ease;
    if (t.spec.timeMode != TimeMode::Default) t.mode = t.spec.timeMode;
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

int TweenManager::kill(const void* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead || tweens_[i].spec.target != target) continue;
        tweens_[i].dead = true;
        ++n;
        if (complete && !(tweens_[i].guarded && tweens_[i].spec.guard.expired())) {
            auto setter = tweens_[i].spec.setter;
            auto onComplete = tweens_[i].spec.onComplete;
            const float end = tweens_[i].spec.to;
            if (setter) setter(end);
            if (onComplete) onComplete();
        }
    }
    if (!updating_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    return n;
}

bool TweenManager::isTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.spec.target == target; });
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void TweenManager::update(float gameDelta, float realDelta) {
    if (tweens_.empty()) return;
    updating_ = true;
    const size_t count = tweens_.size();  // tweens started by callbacks wait for the next update
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].dead) continue;
        if (tweens_[i].guarded && tweens_[i].spec.guard.expired()) {
            tweens_[i].dead = true;
            continue;
        }
        Tween& t = tweens_[i];
        t.elapsed += t.mode == TimeMode::Real ? realDelta : gameDelta;
        const float active = t.elapsed - t.spec.delay;
        if (active < 0.0f) continue;
        const bool finished = active >= t.spec.duration;
        const float progress = finished || t.spec.duration <= 0.0f ? 1.0f : active / t.spec.duration;
        const float value = finished ? t.spec.to : t.spec.from + (t.spec.to - t.spec.from) * evaluateEase(t.ease, progress);
        if (finished) t.dead = true;
        if (t.spec.setter) t.spec.setter(value);
        if (finished && t.spec.onComplete) t.spec.onComplete();
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace rt
