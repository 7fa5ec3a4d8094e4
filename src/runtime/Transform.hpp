#pragma once
// Position, rotation and scale of a game object within its parent.
// Y is up; a character faces +Z at yaw 0; Euler angles are degrees applied roll (Z), then
// pitch (X), then yaw (Y). World values are computed on demand from the parent chain.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace rt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents this transform; keeps the world pose when worldPositionStays is true.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;
    // Moves this transform to the end of its parent's children (interface elements drawn last
    // are on top).
    void setAsLastSibling();

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    // Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    // Direction transforms: rotation and scale, no translation.
    glm::vec3 transformVector(const glm::vec3& local) const;
    glm::vec3 inverseTransformVector(const glm::vec3& world) const;

private:
    friend class GameObject;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Rotation maths shared by transforms, physics and animation.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);
// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
// Normalised linear blend of two rotations, taking the short way round.
glm::quat nlerp(const glm::quat& from, const glm::quat& to, float t);
// Angle wrapped into [0, 360).
float wrapDegrees(float degrees);

}  // namespace rt
