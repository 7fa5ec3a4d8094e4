#include "core/content/TileShape.hpp"

#include <cmath>

namespace {
// Ratio of a regular hexagon's apothem (centre to flat side) to its radius (centre to corner).
constexpr float kApothemPerRadius = 0.8660254f;  // sqrt(3) / 2
}  // namespace

float TileShape::Height() const { return kind == TILE_SHAPE::BOX ? size.y : height; }

float TileShape::TopArea() const {
    if (kind == TILE_SHAPE::BOX) return size.x * size.z;
    return 3.0f * kApothemPerRadius * radius * radius;
}

glm::vec2 TileShape::HalfExtent() const {
    if (kind == TILE_SHAPE::BOX) return {size.x / 2.0f, size.z / 2.0f};
    return {kApothemPerRadius * radius, radius};
}

bool TileShape::Contains(glm::vec2 offset, float margin) const {
    const float x = std::abs(offset.x);
    const float z = std::abs(offset.y);
    if (kind == TILE_SHAPE::BOX) return x <= size.x / 2.0f - margin && z <= size.z / 2.0f - margin;
    // Inside the two flat sides facing x, and inside the slanted sides, whose outward normal in
    // the first quadrant is (1/2, sqrt(3)/2).
    const float apothem = kApothemPerRadius * radius;
    return x <= apothem - margin && 0.5f * x + kApothemPerRadius * z <= apothem - margin;
}
