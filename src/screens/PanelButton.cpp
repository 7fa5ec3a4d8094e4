/*
 * Binds one named button and keeps at most one click handler on it, a handler id of 0 meaning
 * none.
 */
#include "screens/PanelButton.hpp"

#include "runtime/GameObject.hpp"
#include "ui/ButtonAnimation.hpp"
#include "ui/PanelNodes.hpp"

void PanelButton::Bind(const PanelNodes& nodes, std::string_view name, bool pressAnimation) {
    button_ = &nodes.Get<rt::Button>(name);
    rt::GameObject& node = button_->gameObject();
    if (pressAnimation && !node.getComponent<ButtonAnimation>()) node.addComponent<ButtonAnimation>().btnGraphic = &node;
}

void PanelButton::Wire(std::function<void()> onClick) {
    // The old handler goes first, or one press would run both.
    Unwire();
    if (button_) handler_ = button_->addClickHandler(std::move(onClick));
}

void PanelButton::Unwire() {
    if (button_ && handler_ != 0) button_->removeClickHandler(handler_);
    handler_ = 0;
}
