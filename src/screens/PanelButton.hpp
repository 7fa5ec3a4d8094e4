#pragma once
// A button of a panel's layout as the panel's code uses it: bound once with its press animation,
// wired to one click handler while the panel is shown and unwired when it goes.
#include <functional>
#include <string_view>

#include "runtime/ui/Button.hpp"

class PanelNodes;

class PanelButton {
public:
    // Takes the layout's button node `name` and gives it the press animation (left out for a
    // full-screen backdrop, which has nothing to show growing).
    void Bind(const PanelNodes& nodes, std::string_view name, bool pressAnimation = true);
    void Wire(std::function<void()> onClick);
    void Unwire();

    rt::Button* button() const { return button_; }

private:
    rt::Button* button_ = nullptr;
    rt::Button::HandlerId handler_ = 0;
};
