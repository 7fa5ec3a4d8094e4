/*
 * Starts the active tweeners together and sends one signal after the longest duration, by timer
 * rather than by listening to the tweeners.
 */
#include "ui/UITweenPlayer.hpp"

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "ui/UITweener.hpp"

float UITweenPlayer::MaxDuration() const {
    float longest = 0.0f;
    for (const rt::Ref<UITweener>& tweener : ListTween)
        if (tweener) longest = std::max(longest, tweener->MaxDuration());
    return longest;
}

void UITweenPlayer::PlayForward() {
    if (ListTween.empty()) {
        // With nothing to play the signal goes out during the call itself.
        OnForwardFinish.Dispatch();
        return;
    }
    for (const rt::Ref<UITweener>& tweener : ListTween) {
        if (!tweener || !tweener->gameObject().activeInHierarchy()) continue;
        tweener->Reset();
        tweener->PlayAnim(true);
    }
    // Skipped tweeners still count: an active one of 1 s beside an inactive one of 3 s gives the
    // signal after 3 s.
    invoke("ForwardFinish", MaxDuration(), [this] { ForwardFinish(); });
}

void UITweenPlayer::PlayReserve() {
    if (ListTween.empty()) {
        OnReserveFinish.Dispatch();
        return;
    }
    for (const rt::Ref<UITweener>& tweener : ListTween) {
        if (!tweener || !tweener->gameObject().activeInHierarchy()) continue;
        // Reverse play begins at the end values, so they are set before any step's delay.
        tweener->Complete();
        tweener->PlayAnim(false);
    }
    invoke("ReserveFinish", MaxDuration(), [this] { ReserveFinish(); });
}

void UITweenPlayer::ForwardFinish() { OnForwardFinish.Dispatch(); }
void UITweenPlayer::ReserveFinish() { OnReserveFinish.Dispatch(); }

void UITweenPlayer::onEnable() {
    if (AutoPlay) PlayForward();
}
