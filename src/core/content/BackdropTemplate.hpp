#pragma once
// A backdrop built behind the arena: the board that shows the round's sticker, an optional
// figure that turns its head toward the player, and a few decorative props.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

#include "core/content/CharacterLook.hpp"

// The board faces -z: its sticker side looks back across the arena toward the player and
// the camera, leaning back by `tilt` so that a camera looking down at the arena sees it face on.
struct BackdropBoard {
    // Centre of the board's face.
    glm::vec3 position{0.0f, 4.0f, 12.0f};
    // Width (x) and height (y).
    glm::vec2 size{6.0f, 6.0f};
    // Degrees the board leans back about its centre (its top away from the arena).
    float tilt = 0.0f;
    // The frame around the board, `frameWidth` wide on each side, behind the sticker.
    glm::vec4 frameColor{1.0f, 1.0f, 1.0f, 1.0f};
    float frameWidth = 0.4f;
};

// A character standing with its feet at `position`, facing -z, `scale` times a character's size.
struct BackdropFigure {
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    CharacterLook look;
};

enum class PROP_SHAPE { BOX, SPHERE, CYLINDER };

// A coloured primitive. `size` is the full extent along x, y and z (a sphere or an upright
// cylinder fits inside it).
struct BackdropProp {
    PROP_SHAPE shape = PROP_SHAPE::BOX;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct BackdropTemplate {
    BackdropBoard board;
    std::optional<BackdropFigure> figure;
    std::vector<BackdropProp> props;
};
