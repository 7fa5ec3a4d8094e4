#pragma once
// What the interface asks the drawing backend to put on screen over the 3D scene: textured,
// tinted quads in window pixels (origin top-left), drawn in list order (later on top). A quad may
// show a stamped picture instead of a texture: quads stamped in order into a picture of their own
// (its pixels, origin top-left), which the backend makes once and keeps while it is shown.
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
    int32_t picture = -1;      // >= 0: shows DrawList2D::pictures[picture] (texture unused)
};

// The same stamps of the same textures' contents (the font's generation) make the same picture.
struct StampedPicture2D {
    glm::ivec2 size{0};          // pixels
    uint64_t generation = 0;
    uint32_t firstStamp = 0;     // in DrawList2D::stamps
    uint32_t stampCount = 0;
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    std::vector<Quad2D> stamps;
    std::vector<StampedPicture2D> pictures;
    void clear() {
        quads.clear();
        stamps.clear();
        pictures.clear();
    }
};

// Fills the 2D overlay each drawn frame (the canvas system implements it).
class OverlayBuilder {
public:
    virtual ~OverlayBuilder() = default;
    virtual void build(class Runtime& runtime, glm::ivec2 windowPixels, DrawList2D& out) = 0;
};

}  // namespace rt
