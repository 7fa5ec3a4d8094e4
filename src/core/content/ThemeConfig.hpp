#pragma once
// A level's look: the stickers its rounds draw from, the backdrop behind the arena and the
// fog colour of the scene.
#include <glm/vec4.hpp>

#include <string>
#include <vector>

#include "core/content/Sticker.hpp"

struct ThemeConfig {
    // The theme's name in the designer data ("Candy"); levels refer to themes by it.
    std::string Name;
    // At least two, with distinct pictures, so that rounds can show wrong stickers.
    std::vector<Sticker> Stickers;
    // Name of the backdrop template (Content::backdrops) built behind the arena.
    std::string Background;
    glm::vec4 FogColor{1.0f, 1.0f, 1.0f, 1.0f};
};
