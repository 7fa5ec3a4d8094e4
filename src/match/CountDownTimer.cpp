/*
 * Writes the number, plays its tick and drops the scale to zero before the tween, so that each
 * call restarts the pop-in.
 */
#include "match/CountDownTimer.hpp"

#include <string>

#include "audio/AudioAssistant.hpp"
#include "runtime/Transform.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Label.hpp"

void CountDownTimer::SetTimer(int timer) {
    if (text) text->setText(std::to_string(timer));
    AudioAssistant::Shot(CountdownTick(timer));
    transform().setLocalScale(glm::vec3(0.0f));
    rt::tweenLocalScale(transform(), glm::vec3(1.0f), 0.3f, {.ease = rt::Ease::InSine});
}
