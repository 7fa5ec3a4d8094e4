#pragma once
// Paints shapes given by signed distance onto a canvas, anti-aliased by that distance: a pixel
// centre on the edge is half covered.
#include <glm/vec4.hpp>

#include "Canvas.hpp"
#include "Sdf.hpp"

class ShapePainter {
public:
    ShapePainter(int width, int height) : _canvas(width, height) {}

    // The shape filled with a straight-alpha colour.
    void fill(const Shape& shape, glm::vec4 colour);
    // A line of `width` centred on the shape's edge.
    void stroke(const Shape& shape, float width, glm::vec4 colour);
    // The shape filled with `colour` inside an outline of `outline` width in `ink`, drawn on
    // the outside of the edge.
    void outlined(const Shape& shape, glm::vec4 colour, float outline, glm::vec4 ink);

    const Canvas& canvas() const noexcept { return _canvas; }

private:
    Canvas _canvas;
};
