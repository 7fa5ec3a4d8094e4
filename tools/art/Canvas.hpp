#pragma once
// A picture being made: premultiplied-alpha RGBA pixels in floats (0 to 1), so that
// compositing, blurring and resampling need no special cases for transparent pixels.
#include <glm/vec4.hpp>

#include <vector>

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }

    glm::vec4& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const glm::vec4& at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    // Transparent outside the picture.
    glm::vec4 atOrClear(int x, int y) const;
    // Bilinear sample at pixel coordinates (pixel centres at .5).
    glm::vec4 sample(float x, float y) const;

    // Lays `top` over this picture, its top-left corner at (x, y).
    void drawOver(const Canvas& top, int x, int y);
    // Each pixel covered with `colour` (premultiplied) by `coverage` (0 to 1).
    void blendOver(int x, int y, glm::vec4 colour, float coverage);

    // The picture made smaller by a whole factor, averaging each factor x factor block.
    Canvas downsampled(int factor) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<glm::vec4> _pixels;
};

// A straight-alpha colour (as designers write it) in the premultiplied form the canvas holds.
glm::vec4 Premultiplied(glm::vec4 straight);
