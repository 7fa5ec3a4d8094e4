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
    const RigidBody* body = object.getComponent<RigidBody>();
    if (!body || body->isKinematic()) return glm::mat4(1.0f);
    found = true;
    glm::vec3 position;
    glm::quat rotation;
    if (!body->drawnPose(blend, position, rotation)) return glm::mat4(1.0f);
    const Transform& t = object.transform();
    return rigid(position, rotation) * glm::inverse(rigid(t.position(), t.rotation()));
}
}  // namespace

void DrawnPoses::begin(Runtime& runtime) {
    corrections_.clear();
    blend_ = runtime.physicsBlend();
}

const glm::mat4& DrawnPoses::correction(const GameObject& object) {
    if (auto it = corrections_.find(&object); it != corrections_.end()) return it->second;
    bool found = false;
    glm::mat4 c = bodyCorrection(object, blend_, found);
    if (!found) {
        const GameObject* parent = object.parent();
        c = parent ? correction(*parent) : glm::mat4(1.0f);
    }
    return corrections_.emplace(&object, c).first->second;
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
