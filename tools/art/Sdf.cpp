/*
 * Gives the signed distance from a point to a shape's edge, in the units of the input: negative
 * inside, zero on the edge, positive outside. The star is a polygon with computed corners, and the
 * arc uses `turned` to reach a simple position first. Angles are in radians and, with +y down,
 * grow clockwise on screen.
 */
#include "Sdf.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace sdf {

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float roundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // `half` includes the rounding. With half width 38 and radius 5, a point 38 to the right gets
    // q.x = 5, and 5 - 5 = 0 puts it on the edge.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping keeps the nearest point between the ends, which makes them round. The ends must
    // differ, as their squared distance divides.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    // Distances stay squared until the single root at the end.
    float d = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        const glm::vec2 e = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= points[i].y;
        const bool c2 = p.y < points[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Flips the sign at each edge crossed, so corners may be listed in either direction.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float direction, float halfAngle) {
    // Turn so the arc is symmetric about +x, then fold the lower half onto the upper.
    glm::vec2 q = turned(p, centre, direction) - centre;
    q.y = std::abs(q.y);
    const glm::vec2 end(std::cos(halfAngle) * radius, std::sin(halfAngle) * radius);
    // After the fold the angle lies between 0 and pi, so one end point serves both ends.
    const bool pastEnd = std::atan2(q.y, q.x) > halfAngle;
    const float d = pastEnd ? glm::length(q - end) : std::abs(glm::length(q) - radius);
    return d - 0.5f * thickness;
}

float star(glm::vec2 p, glm::vec2 centre, float radius, float inner) {
    std::vector<glm::vec2> points;
    const float pi = 3.14159265f;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees; even corners are tips, odd ones the notches
        // between.
        const float angle = -0.5f * pi + static_cast<float>(i) * pi / 5.0f;
        const float r = (i % 2 == 0) ? radius : radius * inner;
        points.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return polygon(p, points);
}

glm::vec2 turned(glm::vec2 p, glm::vec2 centre, float angle) {
    const glm::vec2 d = p - centre;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Turns by minus `angle`, so a point lying in direction `angle` lands on +x: for pi / 2, (0,
    // 1) becomes (1, 0).
    return centre + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

}  // namespace sdf
