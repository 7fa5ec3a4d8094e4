/*
 * Derives one uniform scale from the window size and converts sizes and points with it.
 */
#include "runtime/ui/CanvasScaler.hpp"

#include <algorithm>
#include <glm/common.hpp>

namespace rt {

float canvasScale(glm::ivec2 windowPixels) {
    // A side of 0 counts as 1 pixel, which keeps the scale above zero for the divisions below.
    const glm::vec2 window = glm::max(glm::vec2(windowPixels), glm::vec2(1.0f));
    return std::min(window.x / kReferenceSize.x, window.y / kReferenceSize.y);
}

glm::vec2 canvasSize(glm::ivec2 windowPixels) {
    // A 1080x2400 window has scale min(1, 1.25) = 1 and so a canvas of 1080x2400.
    return glm::max(glm::vec2(windowPixels), glm::vec2(1.0f)) / canvasScale(windowPixels);
}

glm::vec2 windowToCanvas(glm::vec2 windowPoint, glm::ivec2 windowPixels) { return windowPoint / canvasScale(windowPixels); }

glm::vec2 canvasToWindow(glm::vec2 canvasPoint, glm::ivec2 windowPixels) { return canvasPoint * canvasScale(windowPixels); }

}  // namespace rt
