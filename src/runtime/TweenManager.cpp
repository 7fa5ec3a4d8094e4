#include "runtime/TweenManager.hpp"

#include <algorithm>

namespace rt {

namespace {
// Room made up front for the tweens a busy screen or a match runs at once, and for those started
// during one update, so that play starts and ends tweens without growing the lists.
constexpr size_t kRunningRoom = 32;
constexpr size_t kStartedRoom = 8;
}  // namespace

TweenManager::TweenManager() {
    tweens_.reserve(kRunningRoom);
    started_.reserve(kStartedRoom);
}

TweenId TweenManager::start(TweenSpec tween) {
    Tween t{nextId_++, std::move(tween), defaultEase_, defaultTimeMode_};
    // An empty guard means the tween guards nothing, not that its object is gone.
    const std::weak_ptr<LifeToken> none;
    t.guarded = t.params.guard.owner_before(none) || none.owner_before(t.params.guard);
    if (t.params.ease) t.ease = *t.params.ease;
    if (t.params.timeMode != TimeMode::Default) t.mode = t.params.timeMode;
    const TweenId id = t.id;
    (updating_ ? started_ : tweens_).push_back(std::move(t));
    return id;
}

int TweenManager::kill(const void* target, bool complete) {
    int n = 0;
    // The running list first, then those started during this update; by index, as a completion
    // may start tweens.
    for (std::vector<Tween>* list : {&tweens_, &started_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = (*list)[i];
            if (t.dead || t.params.target != target) continue;
            t.dead = true;
            ++n;
            if (complete && !(t.guarded && t.params.guard.expired())) {
                // Copies: a callback may start tweens and so move the list.
                auto setter = t.params.setter;
                auto onComplete = t.params.onComplete;
                const float end = t.params.to;
                if (setter) setter(end);
                if (onComplete) onComplete();
            }
        }
    }
    if (!updating_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    return n;
}

bool TweenManager::isTweening(const void* target) const {
    const auto live = [&](const Tween& t) { return !t.dead && t.params.target == target; };
    return std::any_of(tweens_.begin(), tweens_.end(), live) || std::any_of(started_.begin(), started_.end(), live);
}

int TweenManager::activeCount() const {
    const auto live = [](const Tween& t) { return !t.dead; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(started_.begin(), started_.end(), live));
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
    for (Tween& t : started_)
        if (!t.dead) tweens_.push_back(std::move(t));
    started_.clear();
}

}  // namespace rt
