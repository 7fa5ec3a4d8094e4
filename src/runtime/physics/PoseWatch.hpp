#pragma once
// A cheap test of whether a transform's world pose may have changed: it keeps the local values of the
// transform and of every ancestor as they stood when captured. While none of them (nor the chain of
// parents) has changed, the world position, rotation and scale are exactly what they were, so the
// physics world need not compute them again for a body or collider at rest. The captured pose can
// be computed later, bit for bit as the transform gave it then.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace rt {

class Transform;

class PoseWatch {
public:
    void capture(const Transform& transform);
    void clear() { chain_.clear(); }
    bool captured() const { return !chain_.empty(); }
    // True when captured and nothing on the chain has changed since.
    bool unchanged(const Transform& transform) const;
    // World position and rotation of the captured chain, composed the way Transform composes them.
    glm::vec3 position() const;
    glm::quat rotation() const;

private:
    // The local values of one transform of the chain, from the watched one up to its root. Equal
    // values all the way up give the same world pose, whichever objects hold them.
    struct Link {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> chain_;
};

}  // namespace rt
