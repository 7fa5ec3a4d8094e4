#pragma once
// A character's colour scheme, with an optional simple accessory. Used for the player (one
// per skin), the bots and the backdrop figures.
#include <glm/vec4.hpp>

#include <optional>
#include <string>

enum class ACCESSORY { HAT, CAPE, HORNS, EARS, VISOR };

struct Accessory {
    ACCESSORY kind = ACCESSORY::HAT;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct CharacterLook {
    // Display name of the look ("Frost").
    std::string name;
    glm::vec4 body{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 head{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 limbs{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<Accessory> accessory;
};
