#pragma once
// A UI picture: a sprite or a flat colour, with a fill amount for bars (0 empty, 1 full).
#include <glm/vec4.hpp>

#include "runtime/Component.hpp"
#include "runtime/Sprite.hpp"

namespace rt {

class Image : public Component {
public:
    Image() : Component(false) {}
    Sprite sprite;
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
};

}  // namespace rt
