/*
 * Works out where objects are drawn between physics steps by finding the nearest non-kinematic
 * body at or above each one and applying that body's move from its transform to its drawn pose.
 * DrawnPoses remembers the move per object in a hash table whose slots are stamped with the frame
 * number, so begin must run before the first lookup of each frame. DrawnPosition does the same
 * walk for one object without the table.
 */
#include "runtime/physics/DrawnPoses.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace rt {

namespace {
glm::mat4 rigid(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Identity when the object is not carried by a body drawn away from its transform.
glm::mat4 bodyCorrection(const GameObject& object, float blend, bool& found) {
    found = false;
    const RigidBody* body = object.getComponentOfExactType<RigidBody>();
    // A kinematic body leaves found false, so callers go on to the parent; a dynamic body without
    // a drawn pose ends the search with identity.
    if (!body || body->isKinematic()) return glm::mat4(1.0f);
    found = true;
    glm::vec3 position;
    glm::quat rotation;
    if (!body->drawnPose(blend, position, rotation)) return glm::mat4(1.0f);
    const Transform& t = object.transform();
    // Undoes the current pose, then applies the drawn one: with no rotation, a body at x = 2 drawn
    // at 1.8 shifts everything under it by -0.2.
    return rigid(position, rotation) * glm::inverse(rigid(t.position(), t.rotation()));
}
}  // namespace

void DrawnPoses::begin(Runtime& runtime) {
    if (++frame_ == 0) {  // the stamp wrapped: forget every slot for real
        for (Slot& s : slots_) s.frame = 0;
        frame_ = 1;
    }
    used_ = 0;
    blend_ = runtime.physicsBlend();
}

DrawnPoses::Slot* DrawnPoses::find(const GameObject& object) {
    const size_t mask = slots_.size() - 1;
    // Aligned addresses share their low bits, so the index comes from the upper half of the
    // product.
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&object)) * 0x9E3779B97F4A7C15ull;
    size_t i = static_cast<size_t>(hash >> 32) & mask;
    for (;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        // A slot with an older stamp counts as free; the loop ends because the table is never more
        // than half full.
        if (s.frame != frame_ || s.object == &object) return &s;
    }
}

void DrawnPoses::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 256 : old.size() * 2);
    for (const Slot& s : old)
        if (s.frame == frame_) *find(*s.object) = s;
}

glm::mat4 DrawnPoses::correction(const GameObject& object) {
    if (slots_.empty()) grow();
    if (const Slot* s = find(object); s->frame == frame_) return s->correction;
    bool found = false;
    glm::mat4 c = bodyCorrection(object, blend_, found);
    if (!found) {
        const GameObject* parent = object.parent();
        c = parent ? correction(*parent) : glm::mat4(1.0f);
    }
    if ((used_ + 1) * 2 > slots_.size()) grow();  // at most half full: probes stay short
    // Looked up again because the recursive call or grow may have filled or moved the slot found
    // earlier.
    Slot* s = find(object);
    *s = {&object, frame_, c};
    ++used_;
    return c;
}

glm::mat4 DrawnPoses::matrix(const GameObject& object) {
    return correction(object) * object.transform().localToWorldMatrix();
}

glm::vec3 DrawnPoses::position(const GameObject& object) {
    return glm::vec3(correction(object) * glm::vec4(object.transform().position(), 1.0f));
}

glm::vec3 DrawnPosition(const GameObject& object) {
    const float blend = object.runtime().physicsBlend();
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool found = false;
        const glm::mat4 c = bodyCorrection(*o, blend, found);
        if (found) return glm::vec3(c * glm::vec4(object.transform().position(), 1.0f));
    }
    return object.transform().position();
}

}  // namespace rt
