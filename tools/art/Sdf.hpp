#pragma once
// Signed distances to simple shapes, in pixels: negative inside, positive outside. Icons are
// built by combining them (min: union, max: intersection, max(a, -b): a without b).
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

using Shape = std::function<float(glm::vec2)>;

namespace sdf {

float circle(glm::vec2 p, glm::vec2 centre, float radius);
// A box of half extents `half` with corners rounded by `radius`.
float roundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// A line from a to b with round ends, `radius` thick on each side.
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon through the points, in order.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
// A ring arc of `radius` around `centre`, `halfAngle` radians each side of `direction`
// (radians, 0 along +x, growing toward +y), `thickness` wide, with round ends.
float arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float direction, float halfAngle);
// A five-pointed star, one point up; `inner` is the inner corners' radius as a share of `radius`.
float star(glm::vec2 p, glm::vec2 centre, float radius, float inner);
// `p` turned by -angle about `centre`: evaluating a shape there turns the shape by +angle.
glm::vec2 turned(glm::vec2 p, glm::vec2 centre, float angle);

}  // namespace sdf
