#include "runtime/physics/PoseWatch.hpp"

#include <cstring>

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

namespace {

// Bit for bit: the same bits compose the same world pose (a sign of zero or a NaN included), and the
// compare is a few wide loads instead of a branch for every value.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool PoseWatch::unchanged(const Transform& transform) const {
    if (size_ == 0) return false;
    const Transform* t = &transform;
    for (std::size_t i = 0; i < size_; ++i) {
        const Link& l = link(i);
        if (!t || !sameBits(t->localPosition, l.position) || !sameBits(t->localRotation, l.rotation) ||
            !sameBits(t->localScale, l.scale))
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
