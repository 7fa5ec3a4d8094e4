/*
 * Holds an image of float colours and composites, samples and shrinks it. The blending treats
 * colours as premultiplied by alpha, so one formula serves all four channels; Premultiplied
 * converts a straight colour to that form. Pixels start out clear.
 */
#include "Canvas.hpp"

#include <cmath>

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, glm::vec4(0.0f)) {}

glm::vec4 Canvas::atOrClear(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0.0f);
    return at(x, y);
}

glm::vec4 Canvas::sample(float x, float y) const {
    // Pixel centres lie at halves: sampling at (2.5, 3.5) gives exactly pixel (2, 3).
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // Floor, unlike a cast, also rounds down below zero: -0.25 gives column -1 with weight 0.75
    // for column 0, so edges fade to clear.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const glm::vec4 top = atOrClear(x0, y0) * (1.0f - tx) + atOrClear(x0 + 1, y0) * tx;
    const glm::vec4 bottom = atOrClear(x0, y0 + 1) * (1.0f - tx) + atOrClear(x0 + 1, y0 + 1) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

void Canvas::drawOver(const Canvas& top, int x, int y) {
    for (int ty = 0; ty < top.height(); ++ty) {
        for (int tx = 0; tx < top.width(); ++tx) {
            const int dx = x + tx;
            const int dy = y + ty;
            // Parts outside this canvas are skipped, so x and y may be negative.
            if (dx < 0 || dy < 0 || dx >= _width || dy >= _height) continue;
            const glm::vec4 src = top.at(tx, ty);
            glm::vec4& dst = at(dx, dy);
            dst = src + dst * (1.0f - src.a);
        }
    }
}

void Canvas::blendOver(int x, int y, glm::vec4 colour, float coverage) {
    if (coverage <= 0.0f) return;
    // Scaling all four channels keeps the colour premultiplied.
    const glm::vec4 src = colour * coverage;
    glm::vec4& dst = at(x, y);
    dst = src + dst * (1.0f - src.a);
}

Canvas Canvas::downsampled(int factor) const {
    // The division drops leftover pixels: 10 wide by factor 4 gives 2.
    Canvas small(_width / factor, _height / factor);
    const float weight = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            glm::vec4 sum(0.0f);
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) sum += at(x * factor + i, y * factor + j);
            }
            small.at(x, y) = sum * weight;
        }
    }
    return small;
}

glm::vec4 Premultiplied(glm::vec4 straight) {
    return glm::vec4(straight.r * straight.a, straight.g * straight.a, straight.b * straight.a, straight.a);
}
