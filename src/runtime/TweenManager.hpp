#pragma once
// One manager for every value tween. A tween drives a float from `from` to `to` through an
// easing curve and hands each value to its setter; richer tweens (positions, rotations, colours)
// are built on it (see Tweens.hpp). Tweens belong to a target identity so they can be killed by
// target; a tween whose guard object has been destroyed ends silently.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Ease.hpp"
#include "runtime/InlineFunction.hpp"
#include "runtime/Ref.hpp"

namespace rt {

enum class TimeMode : uint8_t { Default, Game, Real };

struct TweenSpec {
    const void* target = nullptr;         // identity used by kill
    std::weak_ptr<LifeToken> guard;       // the tween ends when this object is gone
    float from = 0.0f;
    float to = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    std::optional<Ease> ease;             // none: the manager's default ease
    TimeMode timeMode = TimeMode::Default;
    // Kept inside the tween: starting one allocates nothing once the manager's lists have grown.
    InlineFunction<void(float)> setter;
    InlineFunction<void()> onComplete;
};

using TweenId = uint64_t;

class TweenManager {
public:
    // The default ease is OutQuad: quick start, soft landing, which reads well for UI and props.
    static constexpr Ease kInitialDefaultEase = Ease::OutQuad;

    TweenManager();
    TweenId start(TweenSpec tween);
    // Removes the tweens of `target`; with complete, each first jumps to its end value and completes.
    int kill(const void* target, bool complete = false);
    bool isTweening(const void* target) const;
    int activeCount() const;

    void setDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }
    // Applies to tweens created afterwards that do not choose their own time mode.
    void setDefaultTimeMode(TimeMode mode) { defaultTimeMode_ = mode == TimeMode::Default ? TimeMode::Game : mode; }
    TimeMode defaultTimeMode() const { return defaultTimeMode_; }

    void update(float gameDelta, float realDelta);

private:
    struct Tween {
        TweenId id;
        TweenSpec params;
        Ease ease;
        TimeMode mode;
        float elapsed = 0.0f;
        bool guarded = false;
        bool dead = false;
    };
    std::vector<Tween> tweens_;
    // Tweens started while the update runs wait here, so no running setter moves; they join the
    // list after the update, and run from the next one.
    std::vector<Tween> started_;
    TweenId nextId_ = 1;
    Ease defaultEase_ = kInitialDefaultEase;
    TimeMode defaultTimeMode_ = TimeMode::Game;
    bool updating_ = false;
};

}  // namespace rt
