#pragma once
// How the result screens make a layout button answer a press: the press animation on the
// button's own graphic and, for a plain click handler, the BUTTON sound before the handler runs.
#include <functional>

#include "runtime/ui/Button.hpp"

class ScreenButton {
public:
    // Gives the button its press animation (once; later calls keep the first).
    static void Animate(rt::Button& button);
    // Animate, then a click handler that plays BUTTON and runs `onClick`. Returns the handler's id.
    static rt::Button::HandlerId Wire(rt::Button& button, std::function<void()> onClick);
};
