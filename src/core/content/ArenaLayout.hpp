#pragma once
// One arena template: its tiles, where it stands, the colours its tiles may wear and the
// trigger zones in the void below it. Every position is relative to the arena's `position`.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "core/content/TileShape.hpp"

// An axis-aligned box trigger.
struct TriggerZone {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    float Top() const { return center.y + size.y / 2.0f; }
    float Bottom() const { return center.y - size.y / 2.0f; }
};

struct ArenaLayout {
    TileShape tile;
    // Tile body centres, in the order the rounds walk the tiles.
    std::vector<glm::vec3> tiles;
    // Where the arena is created; chosen so that a tile lies under the player's start at the
    // world origin.
    glm::vec3 position{0.0f};
    // Candidate body colours; one is drawn for all tiles of an arena. At least one.
    std::vector<glm::vec4> platformColors;
    // Tagged "Ground": a character that enters it has lost its footing for good.
    TriggerZone ground;
    // Tagged "Fall": lies wholly below `ground`, so an upright body meets "Ground" first.
    TriggerZone fall;
};
