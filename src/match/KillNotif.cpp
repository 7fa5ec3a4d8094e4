/*
 * Shows the picture for a kill count while two separate tweens run, one fading the group and one
 * flying the graphic from its start to its end. start puts the component in a per-runtime slot
 * that Instance reads, and hides the group until the first SetKillNotif.
 */
#include "match/KillNotif.hpp"

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/CanvasGroup.hpp"

rt::Ref<KillNotif>& KillNotif::instanceSlot() {
    return rt::Runtime::current().typeStates().get<rt::Ref<KillNotif>>(typeid(KillNotif));
}

KillNotif* KillNotif::Instance() { return instanceSlot().get(); }

void KillNotif::start() {
    instanceSlot() = this;
    _canvasGroup = gameObject().getComponent<rt::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

float KillNotif::Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 0.0f; }

void KillNotif::SetKillNotif(int killCount) {
    const int n = static_cast<int>(killImages.size());
    // Counts past the last picture show the last one: with 3 pictures, 5 kills show the third, and
    // 0 shows none.
    const int shown = std::min(killCount, n);
    for (int i = 0; i < n; ++i)
        if (killImages[static_cast<size_t>(i)]) killImages[static_cast<size_t>(i)]->setActive(i + 1 == shown);

    if (_canvasGroup) {
        rt::CanvasGroup* group = _canvasGroup;
        rt::TweenManager& tweens = runtime().tweens();
        // A fade still running from an earlier kill would otherwise keep writing alpha against the
        // new one.
        tweens.kill(group, false);
        group->alpha = 0.0f;
        rt::tweenFloat(group, group->lifeToken(), 0.0f, 1.0f, 0.3f, [group](float a) { group->alpha = a; },
                       {.onComplete = [group] {
                           rt::tweenFloat(group, group->lifeToken(), 1.0f, 0.0f, 1.2f,
                                          [group](float a) { group->alpha = a; }, {.ease = rt::Ease::InExpo});
                       }});
    }
    if (graphicTrans && startTrans && endTrans) {
        runtime().tweens().kill(graphicTrans, false);
        graphicTrans->setPosition(startTrans->position());
        rt::tweenPosition(*graphicTrans, endTrans->position(), 1.0f, {.ease = rt::Ease::OutExpo});
    }
}
