/*
 * Finds how far away a camera must stand for the board to span a wanted share of the frame's
 * width. BoardOutline turns the layout into world corners, Project places each in the frame,
 * WidthShare measures their horizontal spread, and DistanceFillingWidth halves a range of
 * distances until that spread fits. Nothing is kept between calls, and the search changes only its
 * own copy of the view.
 */
#include "match/arena/BoardFraming.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "core/content/ArenaLayout.hpp"

namespace {
// The search for a framing distance: its bounds and how many halvings (the last one moves the
// camera by far less than a pixel's worth).
constexpr float kNearestDistance = 1.0f;
constexpr float kFarthestDistance = 1000.0f;
constexpr int kSearchSteps = 48;
}  // namespace

glm::vec3 FramingView::Position() const { return focus - glm::normalize(viewDirection) * distance; }

glm::vec2 FramingView::Project(const glm::vec3& point) const {
    const glm::vec3 forward = glm::normalize(viewDirection);
    // The view must not point straight up or down: the cross product would be zero and could not
    // be normalized.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec3 d = point - Position();
    // The floor keeps a point level with or behind the camera from dividing by zero or switching
    // sides.
    const float depth = std::max(glm::dot(d, forward), 1e-4f);
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float x = glm::dot(d, right) / (depth * halfHeight * aspect);
    const float y = glm::dot(d, up) / (depth * halfHeight);
    return {(x + 1.0f) * 0.5f, (1.0f - y) * 0.5f};
}

std::vector<glm::vec3> BoardOutline(const ArenaLayout& layout) {
    std::vector<glm::vec3> corners;
    const float top = 0.0f;  // tile tops lie at the arena's height
    for (const glm::vec3& tile : layout.tiles) {
        const glm::vec3 c = layout.position + tile;
        if (layout.tile.kind == TILE_SHAPE::BOX) {
            const glm::vec2 half(layout.tile.size.x * 0.5f, layout.tile.size.z * 0.5f);
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) corners.emplace_back(c.x + sx * half.x, layout.position.y + top, c.z + sz * half.y);
        } else {
            // Pointy top: a corner along +z.
            for (int i = 0; i < 6; ++i) {
                // Step 0 gives (0, radius) in x and z, step 1 gives about (0.87, 0.5) times the
                // radius.
                const float a = static_cast<float>(i) * glm::pi<float>() / 3.0f;
                corners.emplace_back(c.x + layout.tile.radius * std::sin(a), layout.position.y + top,
                                     c.z + layout.tile.radius * std::cos(a));
            }
        }
    }
    return corners;
}

float WidthShare(const std::vector<glm::vec3>& outline, const FramingView& view) {
    // Starting the wrong way round lets the first point set both ends; with no points the
    // difference would be meaningless, hence the check at the return.
    float left = 1e9f, right = -1e9f;
    for (const glm::vec3& p : outline) {
        const float x = view.Project(p).x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return outline.empty() ? 0.0f : right - left;
}

float DistanceFillingWidth(const std::vector<glm::vec3>& outline, FramingView view, float share) {
    // Relies on the spread shrinking with distance: too wide moves the near end out, otherwise the
    // far end comes in. The first try is at 500.5. A share that no distance in the range gives
    // ends at one of the bounds.
    float nearer = kNearestDistance, farther = kFarthestDistance;
    for (int i = 0; i < kSearchSteps; ++i) {
        view.distance = 0.5f * (nearer + farther);
        if (WidthShare(outline, view) > share) nearer = view.distance;
        else farther = view.distance;
    }
    return 0.5f * (nearer + farther);
}
