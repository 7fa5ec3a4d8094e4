#pragma once
// Draws a picture on a flat quad facing the object's -Z (its front for boards and tile tops).
#include <glm/vec2.hpp>

#include "runtime/Component.hpp"
#include "runtime/Sprite.hpp"

namespace rt {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() : Component(false) {}
    Sprite sprite;  // empty: nothing is drawn
    glm::vec2 size{1.0f};
    // Share of the picture's own colour shown regardless of the light (0 lit, 1 flat colour).
    float unlit = 0.35f;

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;
};

}  // namespace rt
