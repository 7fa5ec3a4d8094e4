#pragma once
// Scene-wide drawing settings.
#include <glm/vec4.hpp>

namespace rt {

struct RenderSettings {
    glm::vec4 fogColor{0.6f, 0.75f, 0.9f, 1.0f};
    float fogStart = 25.0f;
    float fogEnd = 90.0f;
    // Below voidTop things sink into the fog, fully gone voidDepth further down.
    float voidTop = -1.5f;
    float voidDepth = 14.0f;
    // When another camera starts filming, the view moves over from the last one in this time.
    float cameraBlendSeconds = 0.6f;
    // Share of the window's width and height the scene is drawn at while frames run long (1: never lowered).
    float slowFrameScale = 1.0f;
};

}  // namespace rt
