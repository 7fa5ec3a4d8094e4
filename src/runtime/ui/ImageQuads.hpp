#pragma once
// The quads that draw an image in its window rectangle: one for a simple image, up to nine for a
// sliced one, the filled part for a filled one (a radial fill as vertical strips).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/render/DrawList2D.hpp"
#include "runtime/ui/Image.hpp"

namespace rt {

struct ImageRect {
    glm::vec2 min{0.0f};  // window pixels, top-left
    glm::vec2 max{0.0f};
    float pixelScale = 1.0f;     // window pixels per reference pixel at this element (nine-slice borders)
    glm::ivec2 textureSize{0};  // zero when unknown
};

inline constexpr int kRadialStrips = 32;

// `color` is the final colour (tint, group alpha, state) of every quad.
void appendImageQuads(const Image& image, const ImageRect& rect, TextureId texture, glm::vec4 color, bool greyscale,
                      std::vector<Quad2D>& out);

}  // namespace rt
