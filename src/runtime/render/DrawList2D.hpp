#pragma once
// What the interface asks the drawing backend to put on screen over the 3D scene: textured,
// tinted quads in window pixels (origin top-left), drawn in list order (later on top).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/render/TextureStore.hpp"

namespace rt {

struct Quad2D {
    glm::vec2 min{0.0f};  // top-left corner, window pixels
    glm::vec2 max{0.0f};  // bottom-right corner, window pixels
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};     // multiplies the texture (straight alpha)
    TextureId texture = 0;     // 0: plain colour
    bool greyscale = false;    // draw the texture's luminance only
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    void clear() { quads.clear(); }
};

// Fills the 2D overlay each drawn frame (the canvas system implements it).
class OverlayBuilder {
public:
    virtual ~OverlayBuilder() = default;
    virtual void build(class Runtime& runtime, glm::ivec2 windowPixels, DrawList2D& out) = 0;
};

}  // namespace rt
