/*
 * Adds click handlers to a panel's buttons and remembers each handler's id, so that taking them
 * off leaves handlers added elsewhere in place. Wire removes the button's earlier entry first,
 * which keeps at most one entry per button. The entries are plain pointers, so a wired button must
 * still exist when it is unwired.
 */
#include "ui/PanelButtons.hpp"

#include <algorithm>

#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "ui/ButtonAnimation.hpp"
#include "ui/PanelNodes.hpp"

rt::Button& PanelButtons::Bind(const PanelNodes& nodes, std::string_view name, Look look) {
    rt::Button& button = nodes.Get<rt::Button>(name);
    if (look == Look::Animated) Animate(button);
    return button;
}

void PanelButtons::Animate(rt::Button& button) {
    rt::GameObject& object = button.gameObject();
    if (object.getComponent<ButtonAnimation>()) return;
    object.addComponent<ButtonAnimation>().btnGraphic = &object;
}

void PanelButtons::Wire(rt::Button& button, std::function<void()> onClick, Sound sound) {
    Unwire(button);
    // The handler owns its copy of onClick and does not refer to this object. With an empty
    // onClick a press still plays the sound.
    const rt::Button::HandlerId id = button.addClickHandler([onClick = std::move(onClick), sound] {
        if (sound == Sound::BeforeAction) AudioAssistant::Shot(TYPE_SOUND::BUTTON);
        if (onClick) onClick();
        if (sound == Sound::AfterAction) AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    });
    wired_.emplace_back(&button, id);
}

// Does nothing for a button that was not wired here, which is the usual case on a first Wire.
void PanelButtons::Unwire(rt::Button& button) {
    const auto held = std::find_if(wired_.begin(), wired_.end(), [&](const auto& entry) { return entry.first == &button; });
    if (held == wired_.end()) return;
    button.removeClickHandler(held->second);
    wired_.erase(held);
}

void PanelButtons::UnwireAll() {
    for (const auto& [button, id] : wired_) button->removeClickHandler(id);
    wired_.clear();
}
