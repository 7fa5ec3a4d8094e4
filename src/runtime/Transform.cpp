/*
 * Keeps a tree of transforms and answers world-space questions from local values, caching a world
 * pose and a matrix. A local setter that alters bits calls changed(), which raises the version of
 * this transform and its observed descendants. A reader compares versions, recomputes on a
 * difference and calls observe(), which lets the next change count. World setters convert through
 * the parent and end in the local setters, so they take the same path. The free functions at the
 * end supply the rotation maths.
 */
#include "runtime/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rt {

namespace {

// Bit for bit: a value written again unchanged is no change; a different sign of zero or a NaN is.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Read before the parent changes, as these come from the old chain. Reading them also leaves
    // this transform observed, so the changed() below is sure to count.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Parent scale is divided out axis by axis: world scale 1 under a parent of scale 2
        // becomes local 0.5.
        setLocalScale(worldScale / parentScale);
    }
}

// Only the order among siblings moves, which no world value depends on, so changed() is not
// called. A root has no sibling list and stays as it is.
void Transform::setAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setLocalPosition(const glm::vec3& position) {
    if (sameBits(position, localPosition_)) return;
    localPosition_ = position;
    changed();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    if (sameBits(rotation, localRotation_)) return;
    localRotation_ = rotation;
    changed();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    if (sameBits(scale, localScale_)) return;
    localScale_ = scale;
    changed();
}

void Transform::changed() {
    // Already counted since the last read, and every descendant is then unobserved too, so the
    // walk can stop here. Three setters in a row with no read between them raise the version once.
    if (unobserved_) return;
    unobserved_ = true;
    ++worldVersion_;
    for (Transform* child : children_) child->changed();
}

void Transform::observe() const {
    // An observed transform has only observed ancestors, so the walk may stop at the first one.
    // Clearing just this transform would let a later change higher up stop before reaching it.
    for (const Transform* t = this; t && t->unobserved_; t = t->parent_) t->unobserved_ = false;
}

// World values compose position, rotation and scale up the parent chain directly (no 4x4
// matrices), each from the transform's own local values upwards.
void Transform::computeWorld() const {
    glm::vec3 p = localPosition_;
    glm::quat r = localRotation_;
    glm::vec3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        // Each parent scales, rotates, then shifts the point: local x 2 under an unrotated parent
        // at x 10 with scale 2 gives 14.
        p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
        r = t->localRotation_ * r;
        scale *= t->localScale_;
    }
    world_ = {p, r, scale};
    observe();
    poseVersion_ = worldVersion_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (matrixVersion_ != worldVersion_) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        // The parent's matrix comes from its own cache when current, so siblings share that work.
        matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        observe();
        matrixVersion_ = worldVersion_;
    }
    return matrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::setPosition(const glm::vec3& world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const glm::vec3 scale = parent_->lossyScale();
    // A zero axis divides by 1 instead, which keeps infinities and NaN out of the local position.
    const glm::vec3 safe(scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f,
                         scale.z != 0.0f ? scale.z : 1.0f);
    // Undoes the steps of computeWorld in reverse: world x 14 under an unrotated parent at x 10
    // with scale 2 gives local 2.
    setLocalPosition((glm::inverse(parent_->rotation()) * (world - parent_->position())) / safe);
}

void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world));
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::transformVector(const glm::vec3& local) const {
    glm::vec3 v = localRotation_ * (localScale_ * local);
    for (const Transform* t = parent_; t; t = t->parent_) v = t->localRotation_ * (t->localScale_ * v);
    return v;
}
glm::vec3 Transform::inverseTransformVector(const glm::vec3& world) const {
    // The fourth component 0 drops the translation; points use 1 to keep it.
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

// --- rotation maths ---

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to 360 as a float, which is outside the
    // range, so it becomes 0.
    return r >= 360.0f ? 0.0f : r;
}

namespace {

// The turn about a unit axis, as glm::angleAxis builds it. Most angles of a pose are zero: the sine and
// cosine of a zero half angle are that zero (its sign kept) and one, the same bits without the calls.
glm::quat turnAbout(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    if (half == 0.0f) return glm::quat(1.0f, axis * half);
    return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = turnAbout(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = turnAbout(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = turnAbout(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);  // roll first, then pitch, then yaw
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // This matrix entry is minus the sine of the pitch. Rounding may push it just past 1, where
    // asin gives NaN, hence the clamp.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Within about a quarter degree of straight up or down, yaw and roll turn about the same
        // axis. Roll stays 0 and yaw takes both: pitch 90, yaw 30, roll 10 reads back as pitch 90,
        // yaw 20.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // An `up` parallel to `forward` gives no sideways axis, so another stands in: looking along
    // (0, 1, 0) uses +X.
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat nlerp(const glm::quat& from, const glm::quat& to, float t) {
    // A quaternion and its negative are the same rotation; blending towards the nearer one avoids
    // the long way round.
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::quat(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                                    from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t));
}

}  // namespace rt
