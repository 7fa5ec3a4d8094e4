#pragma once
// A grid of stickers, each on its backing colour, for checking a theme by eye; in grey it
// shows whether the stickers differ in shape and not only in colour.
#include <glm/vec4.hpp>

#include <vector>

#include "Canvas.hpp"

struct SheetCell {
    Canvas picture;
    glm::vec4 backing{1.0f};  // straight alpha
};

Canvas ContactSheet(const std::vector<SheetCell>& cells, int columns, bool grey);
