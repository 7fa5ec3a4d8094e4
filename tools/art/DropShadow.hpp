#pragma once
// A soft shadow cast by a picture's silhouette onto the surface below it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Canvas;

struct ShadowStyle {
    glm::vec2 offset{0.0f, 0.0f};  // pixels, +y down
    float blur = 0.0f;             // standard deviation in pixels
    glm::vec4 colour{0.0f};        // straight alpha
};

// The picture laid over its own blurred, offset, tinted silhouette (same size).
Canvas WithDropShadow(const Canvas& picture, const ShadowStyle& style);
