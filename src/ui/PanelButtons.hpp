#pragma once
// The buttons a panel wires while it is shown: each press plays the button sound, then runs the
// panel's handler; UnwireAll takes every handler off again. Buttons get their press animation
// once, when the panel binds its layout.
#include <functional>
#include <utility>
#include <vector>

#include "runtime/ui/Button.hpp"

namespace rt {
class GameObject;
}

class PanelButtons {
public:
    // Gives the button's object the press animation (the object itself grows while held).
    static rt::Button& Prepare(rt::GameObject& node);

    void Wire(rt::Button& button, std::function<void()> handler);
    void UnwireAll();

private:
    std::vector<std::pair<rt::Button*, rt::Button::HandlerId>> wired_;
};
