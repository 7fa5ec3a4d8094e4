#pragma once
// Scene-wide drawing settings.
#include <glm/vec4.hpp>

namespace rt {

struct RenderSettings {
    glm::vec4 fogColor{0.6f, 0.75f, 0.9f, 1.0f};
    float fogStart = 25.0f;
    float fogEnd = 90.0f;
};

}  // namespace rt
