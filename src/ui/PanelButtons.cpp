#include "ui/PanelButtons.hpp"

#include "audio/AudioAssistant.hpp"
#include "runtime/GameObject.hpp"
#include "ui/ButtonAnimation.hpp"

rt::Button& PanelButtons::Prepare(rt::GameObject& node) {
    rt::Button* button = node.getComponent<rt::Button>();
    if (!node.getComponent<ButtonAnimation>()) node.addComponent<ButtonAnimation>().btnGraphic = &node;
    return *button;
}

void PanelButtons::Wire(rt::Button& button, std::function<void()> handler) {
    const rt::Button::HandlerId id = button.addClickHandler([handler = std::move(handler)] {
        AudioAssistant::Shot(TYPE_SOUND::BUTTON);
        handler();
    });
    wired_.emplace_back(&button, id);
}

void PanelButtons::UnwireAll() {
    for (const auto& [button, id] : wired_) button->removeClickHandler(id);
    wired_.clear();
}
