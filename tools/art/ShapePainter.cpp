/*
 * Rasterises distance shapes: stroke and outlined wrap a shape in a shifted distance and pass it
 * to fill, which visits every canvas pixel.
 */
#include "ShapePainter.hpp"

#include <algorithm>
#include <cmath>

void ShapePainter::fill(const Shape& shape, glm::vec4 colour) {
    const glm::vec4 premultiplied = Premultiplied(colour);
    for (int y = 0; y < _canvas.height(); ++y) {
        for (int x = 0; x < _canvas.width(); ++x) {
            const float d = shape(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // Coverage falls from 1 at d = -0.5 to 0 at d = 0.5, so d = 0.2 gives 0.3.
            _canvas.blendOver(x, y, premultiplied, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void ShapePainter::stroke(const Shape& shape, float width, glm::vec4 colour) {
    fill([&](glm::vec2 p) { return std::abs(shape(p)) - 0.5f * width; }, colour);
}

void ShapePainter::outlined(const Shape& shape, glm::vec4 colour, float outline, glm::vec4 ink) {
    fill([&](glm::vec2 p) { return shape(p) - outline; }, ink);
    fill(shape, colour);
}
