#pragma once
// One of a group of toggles that behave like radio buttons: turning on shows its objects and
// runs its callbacks; with the group's ScaleDiff the toggles that are off are drawn smaller.
#include <functional>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class UIToggleGroup;

class UIToggle : public rt::Component {
public:
    static constexpr float kOffScale = 0.8f;

    UIToggle() : Component(false) {}

    rt::Ref<UIToggleGroup> group;
    std::vector<rt::Ref<rt::GameObject>> toggleObj;     // shown while the toggle is on
    std::vector<std::function<void()>> OnToggleEvent;  // run when the toggle turns on

    void Select();
    void Toggle(bool on);
};
