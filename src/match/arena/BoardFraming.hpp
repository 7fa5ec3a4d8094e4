#pragma once
// How the main camera frames an arena: the distance at which the board's widest projected
// extent fills a given share of the frame's width, and where points land in that frame.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

struct ArenaLayout;

// A camera that looks along `viewDirection` at `focus` from `distance` away.
struct FramingView {
    glm::vec3 viewDirection{0.0f, -0.8f, 0.6f};
    glm::vec3 focus{0.0f};
    float distance = 10.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 0.5625f;     // width / height

    glm::vec3 Position() const;
    // The point in the frame: x from 0 (left edge) to 1 (right edge), y from 0 (top) to 1 (bottom).
    // Mirroring the frame left to right does not change widths, so callers comparing extents
    // need not care which way x runs.
    glm::vec2 Project(const glm::vec3& point) const;
};

// The corners of every tile's top face, in world space.
std::vector<glm::vec3> BoardOutline(const ArenaLayout& layout);

// The share of the frame's width the outline's projection spans.
float WidthShare(const std::vector<glm::vec3>& outline, const FramingView& view);

// The distance at which the outline spans `share` of the frame's width (the view's own
// distance is ignored).
float DistanceFillingWidth(const std::vector<glm::vec3>& outline, FramingView view, float share);
