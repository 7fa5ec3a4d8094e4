#pragma once
// A surface look: a base colour, optionally modulated by a named picture. Renderers resolve
// the picture name against the loaded art; the empty name means a plain colour.
#include <glm/vec4.hpp>

#include <string>

namespace rt {

struct Material {
    std::string name;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace rt
