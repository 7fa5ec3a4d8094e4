#pragma once
// World matrices to draw objects at between physics steps: an object under a dynamic body moves
// with that body's interpolated pose (RigidBody::drawnPose). Answers are kept for one frame.
#include <glm/mat4x4.hpp>
#include <unordered_map>

namespace rt {

class GameObject;
class Runtime;

class DrawnPoses {
public:
    // Forgets the last frame's answers and takes this frame's blend.
    void begin(Runtime& runtime);
    glm::mat4 matrix(const GameObject& object);
    glm::vec3 position(const GameObject& object);

private:
    // The move from where the object's nearest body stands to where it is drawn.
    const glm::mat4& correction(const GameObject& object);

    std::unordered_map<const GameObject*, glm::mat4> corrections_;
    float blend_ = 1.0f;
};

// One frame's drawn position of an object, without keeping answers (cameras following a target).
glm::vec3 DrawnPosition(const GameObject& object);

}  // namespace rt
