#pragma once
// Keeps exactly one toggle of its list on.
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class UIToggle;

class UIToggleGroup : public rt::Component {
public:
    UIToggleGroup() : Component(false) {}

    std::vector<rt::Ref<UIToggle>> listToggle;
    bool ScaleDiff = false;  // shrink the toggles that are off

    // Turns `selected` on and every other toggle of the list off, in list order.
    void Select(const UIToggle* selected);
};
