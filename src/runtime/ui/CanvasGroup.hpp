#pragma once
// Fades a UI element and everything under it: alphas of nested groups multiply. A group can
// also let the pointer pass through its elements and make its buttons ignore presses.
#include "runtime/Component.hpp"

namespace rt {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(false) {}
    float alpha = 1.0f;
    bool blocksRaycasts = true;  // false: the pointer passes through everything under the group
    bool interactable = true;    // false: buttons under the group ignore presses
};

}  // namespace rt
