#pragma once
// Plays a set of tweeners together and announces when the longest of them has finished.
#include <vector>

#include "core/Signal.hpp"
#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class UITweener;

class UITweenPlayer : public rt::Component {
public:
    UITweenPlayer() : Component(false) {}

    bool AutoPlay = false;
    std::vector<rt::Ref<UITweener>> ListTween;
    Signal OnForwardFinish;
    Signal OnReserveFinish;

    // The largest MaxDuration among the tweeners that exist, inactive ones included; 0 without any.
    float MaxDuration() const;
    // Each play schedules its own finish call; an earlier one still pending is kept.
    void PlayForward();
    void PlayReserve();
    void ForwardFinish();
    void ReserveFinish();

protected:
    void onEnable() override;
};
