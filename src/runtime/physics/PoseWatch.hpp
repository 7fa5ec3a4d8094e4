#pragma once
// A cheap test of whether a transform's world pose may have changed: it keeps the transform's world
// version and the local values of the transform and of every ancestor as they stood when captured.
// While the version stands, or else none of the values (nor the chain of parents) has changed, the
// world position, rotation and scale are exactly what they were, so the physics world need not
// compute them again for a body or collider at rest. The captured pose can be computed later, bit
// for bit as the transform gave it then.
#include <glm/gtc/quaternion.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace rt {

class Transform;

class PoseWatch {
public:
    void capture(const Transform& transform);
    void clear() {
        size_ = 0;
        deep_.clear();
        watched_ = nullptr;
    }
    bool captured() const { return size_ != 0; }
    // True when captured and nothing on the chain has changed since, bit for bit. Values written over
    // and back count as unchanged; the watch then takes the transform's new version.
    bool unchanged(const Transform& transform);
    // At once unchanged() against `previous` (another watch) and, when that is false, capture():
    // one walk up the chain compares it and keeps its values. True when captured.
    bool captureIfChanged(PoseWatch& previous, const Transform& transform);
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
    // The first links live in the watch itself, so capturing a body's usual chain never allocates;
    // a deeper chain goes on in deep_, whose capacity is kept.
    static constexpr std::size_t kNearLinks = 8;
    const Link& link(std::size_t i) const { return i < kNearLinks ? near_[i] : deep_[i - kNearLinks]; }
    void add(const Link& l);
    // The transform's local values are those of link i, bit for bit.
    bool sameLink(const Transform& t, std::size_t i) const;
    bool sameChain(const Transform& transform) const;

    std::array<Link, kNearLinks> near_{};
    std::vector<Link> deep_;
    std::size_t size_ = 0;
    const Transform* watched_ = nullptr;  // the captured transform, at world version `version_`
    uint64_t version_ = 0;
};

}  // namespace rt
