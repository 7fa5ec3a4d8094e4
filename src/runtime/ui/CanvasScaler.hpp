#pragma once
// How the 1080x1920 reference frame maps onto the window.
//
// The reference frame is scaled uniformly by the largest factor at which all of it fits in the
// window (aspect kept, nothing cut off); the canvas then extends past the reference frame on the
// window's longer side, so elements anchored to an edge follow that edge and centred content
// always fits. A 540x960 window shows the frame at half size; a taller phone screen gets a taller
// canvas of the same width.
//
// Canvas coordinates are reference pixels with the origin at the window's top-left corner, the
// same frame Input's pointer position uses: window backends convert with windowToCanvas.
#include <glm/vec2.hpp>

namespace rt {

inline const glm::vec2 kReferenceSize{1080.0f, 1920.0f};

// Window pixels per reference pixel.
float canvasScale(glm::ivec2 windowPixels);
// The canvas's size in reference pixels (at least the reference frame on both axes).
glm::vec2 canvasSize(glm::ivec2 windowPixels);
glm::vec2 windowToCanvas(glm::vec2 windowPoint, glm::ivec2 windowPixels);
glm::vec2 canvasToWindow(glm::vec2 canvasPoint, glm::ivec2 windowPixels);

}  // namespace rt
