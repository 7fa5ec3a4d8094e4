/*
 * Runs each step as its own sequence that waits its delay, writes the start value and tweens to
 * the other end. PlayAnim also schedules one finish call, which sends the signal and then writes
 * the final values. AnimIn and AnimOut first snap everything to the side they start from; PlayAnim
 * alone leaves a step's value untouched until its delay is over.
 */
#include "ui/UITweener.hpp"

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/CanvasGroup.hpp"

namespace {
constexpr const char* kFinishCall = "Finish";
// Relies on the four movement kinds being consecutive in ANIM.
bool isMove(UITweener::ANIM anim) { return anim >= UITweener::ANIM::MOVE_LEFT && anim <= UITweener::ANIM::MOVE_DOWN; }
}  // namespace

glm::vec3 UITweener::Direction(ANIM anim) {
    switch (anim) {
        case ANIM::MOVE_LEFT: return {-1.0f, 0.0f, 0.0f};
        case ANIM::MOVE_RIGHT: return {1.0f, 0.0f, 0.0f};
        case ANIM::MOVE_UP: return {0.0f, 1.0f, 0.0f};
        case ANIM::MOVE_DOWN: return {0.0f, -1.0f, 0.0f};
        default: return glm::vec3(0.0f);
    }
}

float UITweener::MaxDuration() const {
    float longest = 0.0f;
    for (const AnimUISetup& step : Anims) longest = std::max(longest, step.Delay + step.Duration);
    return longest;
}

void UITweener::stopRootTweens() {
    if (rt::CanvasGroup* root = Root.get()) runtime().tweens().kill(root);
}

void UITweener::applyValue(ANIM anim, float value) {
    rt::CanvasGroup* root = Root.get();
    if (!root) return;
    if (isMove(anim))
        root->transform().setLocalPosition(originPos + Direction(anim) * value);
    else if (anim == ANIM::SCALE)
        root->transform().setLocalScale(glm::vec3(value));
    else if (anim == ANIM::FADE)
        root->alpha = value;
}

void UITweener::applyValues(bool endValues) {
    // A running fade would write over the opacity set below.
    stopRootTweens();
    // Values are written in list order, so where two steps set the same property the later one
    // wins; movements do not add up.
    for (const AnimUISetup& step : Anims) applyValue(step.Anim, endValues ? step.ValueTo : step.ValueFrom);
}

void UITweener::Reset() { applyValues(false); }
void UITweener::Complete() { applyValues(true); }

void UITweener::PlayAnim(bool forward) {
    stopRootTweens();
    if (Anims.empty()) {
        forward ? ForwardFinish() : ReserveFinish();
        return;
    }
    // A NONE step plays nothing, but its delay and duration still count in MaxDuration.
    for (const AnimUISetup& step : Anims)
        if (step.Anim != ANIM::NONE) startSequence(playStep(step, forward));
    // Replaces the finish call of an earlier play; it must precede invoke, or it would cancel the
    // new call too.
    cancelInvoke();
    invoke(kFinishCall, MaxDuration(), [this, forward] { forward ? ForwardFinish() : ReserveFinish(); });
}

// The step is taken by value because the sequence outlives the loop that starts it, and Anims may
// change during the wait.
rt::Sequence UITweener::playStep(AnimUISetup step, bool forward) {
    // Reverse swaps the values but not the timing: a step with a delay of 0.2 s waits 0.2 s either
    // way.
    const float a = forward ? step.ValueFrom : step.ValueTo;
    const float b = forward ? step.ValueTo : step.ValueFrom;
    co_await rt::seconds(step.Delay);
    rt::CanvasGroup* root = Root.get();
    if (!root) co_return;
    applyValue(step.Anim, a);
    rt::TweenOptions options;
    // The tween is tied to Root, not to this tweener, so the completion checks that the tweener
    // still exists.
    rt::Ref<UITweener> self(this);
    options.onComplete = [self] {
        if (UITweener* tweener = self.get(); tweener && tweener->HideInFinish) tweener->gameObject().setActive(false);
    };
    rt::Transform& t = root->transform();
    if (isMove(step.Anim)) {
        // Both ends are fixed here, so a later change of originPos does not bend a running
        // movement. With originPos.x = 10, MOVE_LEFT by 30 gives x = -20.
        const glm::vec3 from = originPos + Direction(step.Anim) * a;
        const glm::vec3 to = originPos + Direction(step.Anim) * b;
        rt::tweenFloat(&t, root->gameObject().lifeToken(), 0.0f, 1.0f, step.Duration,
                       [&t, from, to](float p) { t.setLocalPosition(from + (to - from) * p); }, std::move(options));
    } else if (step.Anim == ANIM::SCALE) {
        // Only the target is passed; the start is the scale applyValue has just set.
        rt::tweenLocalScale(t, glm::vec3(b), step.Duration, std::move(options));
    } else {
        rt::tweenFloat(root, root->lifeToken(), a, b, step.Duration, [root](float alpha) { root->alpha = alpha; },
                       std::move(options));
    }
}

void UITweener::AnimIn() {
    Reset();
    PlayAnim(true);
}

void UITweener::AnimOut() {
    Complete();
    PlayAnim(false);
}

void UITweener::ForwardFinish() {
    // Listeners run before the snap, so values they set on the animated properties are overwritten
    // by Complete.
    OnForwardFinish.Dispatch();
    Complete();
}

void UITweener::ReserveFinish() {
    OnReserveFinish.Dispatch();
    Reset();
}

void UITweener::onEnable() {
    if (!AutoPlay) return;
    Reset();
    PlayAnim(true);
}
