#pragma once
// The buttons a panel wires while it is shown: each press plays the button sound once and runs
// the panel's handler; UnwireAll takes every handler off again. Buttons get their press animation
// once, when the panel binds its layout.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ui/Button.hpp"

class PanelNodes;

class PanelButtons {
public:
    // A full-screen backdrop is pressable but has nothing to show growing.
    enum class Look { Animated, Still };
    // A switch of the sound itself plays its click after the action, at the volume it leaves.
    enum class Sound { BeforeAction, AfterAction };

    // Takes the layout's button node `name`, with its press animation unless Still.
    static rt::Button& Bind(const PanelNodes& nodes, std::string_view name, Look look = Look::Animated);
    // Gives the button's object the press animation (once; later calls keep the first).
    static void Animate(rt::Button& button);

    // A button wired again here gets the new handler in place of the old one, so a panel shown
    // again while open still answers each press once.
    void Wire(rt::Button& button, std::function<void()> onClick, Sound sound = Sound::BeforeAction);
    void UnwireAll();

private:
    void Unwire(rt::Button& button);

    std::vector<std::pair<rt::Button*, rt::Button::HandlerId>> wired_;
};
