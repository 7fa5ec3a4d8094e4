/*
 * Gives a button its press animation and click sound; Animate adds the animation at most once, but
 * each call of Wire adds another click handler.
 */
#include "screens/ScreenButton.hpp"

#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "ui/ButtonAnimation.hpp"

void ScreenButton::Animate(rt::Button& button) {
    rt::GameObject& object = button.gameObject();
    if (object.getComponent<ButtonAnimation>()) return;
    object.addComponent<ButtonAnimation>().btnGraphic = &object;
}

rt::Button::HandlerId ScreenButton::Wire(rt::Button& button, std::function<void()> onClick) {
    Animate(button);
    return button.addClickHandler([onClick = std::move(onClick)] {
        AudioAssistant::Shot(TYPE_SOUND::BUTTON);
        onClick();
    });
}
