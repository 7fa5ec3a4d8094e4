#pragma once
// One arena: its tiles, in the order the rounds walk them, and the colours the tiles may wear.
// Before its first frame the arena paints every tile with one colour drawn from the list, so
// each newly built arena may look different while its tiles always match.
#include <glm/vec4.hpp>

#include <limits>
#include <vector>

#include "runtime/Component.hpp"

class Platform;

class Map : public rt::Component {
public:
    Map() : rt::Component(false) {}  // no per-frame work
    std::vector<glm::vec4> platformColors;
    std::vector<Platform*> platforms;
    // World height of the bottom of the void's "Fall" zone: whatever of a character sinks below it
    // has left the arena for good, wherever it fell. The arena builder sets it; unset, nothing does.
    float fallBottom = std::numeric_limits<float>::lowest();

    void SetRandomPlatformsColor();
    // True when `y` is at the height of the tiles standing in their places (a tile rising back
    // after a drop still counts), not below them in the void.
    bool IsAtArenaHeight(float y) const;

protected:
    void start() override;
};
