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
    for (const Transform* t = &transform; t; t = t->parent())
        add({t->localPosition(), t->localRotation(), t->localScale()});
    watched_ = &transform;
    version_ = transform.worldVersion();
}

namespace {

// Bit for bit: the same bits compose the same world pose (a sign of zero or a NaN included), and the
// compare is a few wide loads instead of a branch for every value.
template <class T>
bool sameWatchedBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool PoseWatch::sameLink(const Transform& t, std::size_t i) const {
    const Link& l = link(i);
    return sameWatchedBits(t.localPosition(), l.position) && sameWatchedBits(t.localRotation(), l.rotation) &&
           sameWatchedBits(t.localScale(), l.scale);
}

bool PoseWatch::unchanged(const Transform& transform) {
    if (size_ == 0) return false;
    if (watched_ == &transform && transform.worldVersion() == version_) return true;
    if (!sameChain(transform)) return false;
    watched_ = &transform;
    version_ = transform.worldVersion();
    return true;
}

bool PoseWatch::captureIfChanged(PoseWatch& previous, const Transform& transform) {
    if (previous.size_ != 0 && previous.watched_ == &transform && transform.worldVersion() == previous.version_)
        return false;
    clear();
    bool same = previous.size_ != 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (same) same = size_ < previous.size_ && previous.sameLink(*t, size_);
        add({t->localPosition(), t->localRotation(), t->localScale()});
    }
    const uint64_t version = transform.worldVersion();
    if (same && size_ == previous.size_) {
        clear();
        previous.watched_ = &transform;
        previous.version_ = version;
        return false;
    }
    watched_ = &transform;
    version_ = version;
    return true;
}

bool PoseWatch::sameChain(const Transform& transform) const {
    if (size_ <= kNearLinks) {
        // The chain must be as long as it was; its links are then compared from the root down: the
        // bones of a running character that no one draws stand still within it, so a change shows
        // at its root first.
        std::array<const Transform*, kNearLinks> chain;
        const Transform* t = &transform;
        for (std::size_t i = 0; i < size_; ++i, t = t->parent()) {
            if (!t) return false;
            chain[i] = t;
        }
        if (t) return false;
        for (std::size_t i = size_; i-- > 0;)
            if (!sameLink(*chain[i], i)) return false;
        return true;
    }
    const Transform* t = &transform;
    for (std::size_t i = 0; i < size_; ++i, t = t->parent())
        if (!t || !sameLink(*t, i)) return false;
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
