/*
 * Scales a button's graphic up on press and back on release.
 */
#include "ui/ButtonAnimation.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/ui/Button.hpp"

void ButtonAnimation::start() { _btn = getComponent<rt::Button>(); }

void ButtonAnimation::onPointerDown() {
    const rt::Button* button = _btn.get();
    if (button && button->isInteractable()) scaleTo(kPressedScale);
}

// Released without asking whether the button is interactable, so one disabled while held still
// shrinks back.
void ButtonAnimation::onPointerUp() { scaleTo(glm::vec3(1.0f)); }

void ButtonAnimation::scaleTo(const glm::vec3& scale) {
    rt::GameObject* graphic = btnGraphic.get();
    if (!graphic) return;
    // Stops a press tween still running, which would otherwise compete with the new one.
    runtime().tweens().kill(&graphic->transform());
    rt::tweenLocalScale(graphic->transform(), scale, kSeconds);
}
