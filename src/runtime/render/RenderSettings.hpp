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
    // The scene's solid things are handed to the renderer in parts of at least this many triangles
    // (0: all at once at the end of the frame), so a renderer that draws on the processor's other
    // cores starts on the first part while the next is set up. The picture is the same either way.
    int sceneHandOverTriangles = 0;
};

}  // namespace rt
