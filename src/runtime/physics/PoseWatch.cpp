#include "runtime/physics/PoseWatch.hpp"

#include "runtime/Transform.hpp"

namespace rt {

void PoseWatch::add(const Link& l) {
    if (size_ < kNearLinks)
        near_[size_] = l;
    else
        deep_.push_back(l);
    ++size_;
}

void PoseWatch::capture(const Transform& transform) {
    clear();
    for (const Transform* t = &transform; t; t = t->parent()) add({t->localPosition, t->localRotation, t->localScale});
}

bool PoseWatch::unchanged(const Transform& transform) const {
    if (size_ == 0) return false;
    const Transform* t = &transform;
    for (std::size_t i = 0; i < size_; ++i) {
        const Link& l = link(i);
        if (!t || t->localPosition != l.position || t->localRotation != l.rotation || t->localScale != l.scale)
            return false;
        t = t->parent();
    }
    return t == nullptr;
}

glm::vec3 PoseWatch::position() const {
    glm::vec3 p = link(0).position;
    for (std::size_t i = 1; i < size_; ++i) p = link(i).position + link(i).rotation * (link(i).scale * p);
    return p;
}

glm::quat PoseWatch::rotation() const {
    glm::quat r = link(0).rotation;
    for (std::size_t i = 1; i < size_; ++i) r = link(i).rotation * r;
    return r;
}

}  // namespace rt
