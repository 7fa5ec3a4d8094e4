#pragma once
// Draws the element and everything under it in grey (the pictures' luminance, the colours'
// too) while enabled.
#include "runtime/Component.hpp"

namespace rt {

class GreyscaleEffect : public Component {
public:
    GreyscaleEffect() : Component(false) {}
};

}  // namespace rt
