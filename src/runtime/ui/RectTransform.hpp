#pragma once
// Layout rectangle of a UI element, in pixels of the 1080x1920 reference resolution.
#include <glm/vec2.hpp>

#include "runtime/Component.hpp"

namespace rt {

class RectTransform : public Component {
public:
    RectTransform() : Component(false) {}
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
};

}  // namespace rt
