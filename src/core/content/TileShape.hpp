#pragma once
// The shape of every tile of an arena: a box, or a hexagonal prism standing on its flat face.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

enum class TILE_SHAPE {
    BOX,
    // Pointy top: one corner points along +z, two flat sides face +x and -x.
    HEXAGON,
};

struct TileShape {
    TILE_SHAPE kind = TILE_SHAPE::BOX;
    // BOX: full extent along x, y (the height) and z.
    glm::vec3 size{3.0f, 0.5f, 3.0f};
    // HEXAGON: distance from the centre to a corner, and the prism's height.
    float radius = 0.0f;
    float height = 0.0f;

    float Height() const;
    // Walkable area of the top face.
    float TopArea() const;
    // Half the top face's bounding box along x and z: what the tile collider's bounds cover.
    glm::vec2 HalfExtent() const;
    // Whether a point at `offset` (x, z) from the tile's centre lies on the top face, at least
    // `margin` inside its edges.
    bool Contains(glm::vec2 offset, float margin) const;
};
