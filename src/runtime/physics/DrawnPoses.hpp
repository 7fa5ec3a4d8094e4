#pragma once
// World matrices to draw objects at between physics steps: an object under a dynamic body moves
// with that body's interpolated pose (RigidBody::drawnPose). Answers are kept for one frame, in a
// table that keeps its room from frame to frame (a frame allocates nothing once it is big enough).
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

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
    struct Slot {
        const GameObject* object = nullptr;
        uint32_t frame = 0;  // the slot holds an answer of this frame only
        glm::mat4 correction{1.0f};
    };
    // The move from where the object's nearest body stands to where it is drawn.
    glm::mat4 correction(const GameObject& object);
    Slot* find(const GameObject& object);  // this frame's slot of `object`, or the free slot it would take
    void grow();

    std::vector<Slot> slots_;  // open addressing; the size is a power of two
    size_t used_ = 0;
    uint32_t frame_ = 0;
    float blend_ = 1.0f;
};

// One frame's drawn position of an object, without keeping answers (cameras following a target).
glm::vec3 DrawnPosition(const GameObject& object);

}  // namespace rt
