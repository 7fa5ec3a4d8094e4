#pragma once
// The skin shop's picture of a skin: the character standing, front on, in the skin's colours
// with its accessory, in the interface icons' outline and shadow.
#include <glm/vec4.hpp>

#include <string>

#include "Canvas.hpp"

struct FigureLook {
    glm::vec4 body{1.0f};
    glm::vec4 head{1.0f};
    glm::vec4 limbs{1.0f};
    std::string accessory;  // "", "hat", "cape", "horns", "ears" or "visor"
    glm::vec4 accessoryColour{1.0f};
};

Canvas DrawSkinIcon(const FigureLook& look);
