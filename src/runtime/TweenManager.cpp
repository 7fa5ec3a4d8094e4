#include "runtime/TweenManager.hpp"

#include <algorithm>

namespace rt {

TweenId TweenManager::start(TweenSpec tween) {
    Tween t{nextId_++, std::move(tween), defaultEase_, defaultTimeMode_};
    // An empty guard means the tween guards nothing, not that its object is gone.
    const std::weak_ptr<LifeToken> none;
    t.guarded = t.params.guard.owner_before(none) || none.owner_before(t.params.guard);
    if (t.params.ease) t.ease = *t.params.ease;
    if (t.params.timeMode != TimeMode::Default) t.mode = t.params.timeMode;
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

int TweenManager::kill(const void* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead || tweens_[i].params.target != target) continue;
        tweens_[i].dead = true;
        ++n;
        if (complete && !(tweens_[i].guarded && tweens_[i].params.guard.expired())) {
            auto setter = tweens_[i].params.setter;
            auto onComplete = tweens_[i].params.onComplete;
            const float end = tweens_[i].params.to;
            if (setter) setter(end);
            if (onComplete) onComplete();
        }
    }
    if (!updating_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    return n;
}

bool TweenManager::isTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.params.target == target; });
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
        if (tweens_[i].guarded && tweens_[i].params.guard.expired()) {
            tweens_[i].dead = true;
            continue;
        }
        Tween& t = tweens_[i];
        t.elapsed += t.mode == TimeMode::Real ? realDelta : gameDelta;
        const float active = t.elapsed - t.params.delay;
        if (active < 0.0f) continue;
        const bool finished = active >= t.params.duration;
        const float progress = finished || t.params.duration <= 0.0f ? 1.0f : active / t.params.duration;
        const float value = finished ? t.params.to : t.params.from + (t.params.to - t.params.from) * evaluateEase(t.ease, progress);
        if (finished) t.dead = true;
        if (t.params.setter) t.params.setter(value);
        if (finished && t.params.onComplete) t.params.onComplete();
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace rt
