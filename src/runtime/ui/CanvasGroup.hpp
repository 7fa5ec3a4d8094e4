#pragma once
// Fades a UI element and everything under it.
#include "runtime/Component.hpp"

namespace rt {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(false) {}
    float alpha = 1.0f;
};

}  // namespace rt
