#include "runtime/physics/PoseWatch.hpp"

#include "runtime/Transform.hpp"

namespace rt {

void PoseWatch::capture(const Transform& transform) {
    chain_.clear();
    for (const Transform* t = &transform; t; t = t->parent())
        chain_.push_back({t->localPosition, t->localRotation, t->localScale});
}

bool PoseWatch::unchanged(const Transform& transform) const {
    if (chain_.empty()) return false;
    const Transform* t = &transform;
    for (const Link& link : chain_) {
        if (!t || t->localPosition != link.position || t->localRotation != link.rotation || t->localScale != link.scale)
            return false;
        t = t->parent();
    }
    return t == nullptr;
}

glm::vec3 PoseWatch::position() const {
    glm::vec3 p = chain_.front().position;
    for (size_t i = 1; i < chain_.size(); ++i) p = chain_[i].position + chain_[i].rotation * (chain_[i].scale * p);
    return p;
}

glm::quat PoseWatch::rotation() const {
    glm::quat r = chain_.front().rotation;
    for (size_t i = 1; i < chain_.size(); ++i) r = chain_[i].rotation * r;
    return r;
}

}  // namespace rt
