#pragma once
// Position, rotation and scale of a game object within its parent.
// Y is up; a character faces +Z at yaw 0; Euler angles are degrees applied roll (Z), then
// pitch (X), then yaw (Y). World values are computed from the parent chain when first asked for
// after a change, and kept until the transform or an ancestor changes again.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace rt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents this transform; keeps the world pose when worldPositionStays is true.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;
    // Moves this transform to the end of its parent's children (interface elements drawn last
    // are on top).
    void setAsLastSibling();

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& scale);

    // A number that changes whenever the world pose may have changed: a local value of this
    // transform or of an ancestor set to different bits, or a new parent on the chain. While it
    // stands, the world pose is what it was, bit for bit.
    uint64_t worldVersion() const {
        if (unobserved_) observe();
        return worldVersion_;
    }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 position() const { return world().position; }
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const { return world().rotation; }
    void setRotation(const glm::quat& world);
    // Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const { return world().scale; }

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    // Direction transforms: rotation and scale, no translation.
    glm::vec3 transformVector(const glm::vec3& local) const;
    glm::vec3 inverseTransformVector(const glm::vec3& world) const;

private:
    struct WorldPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const WorldPose& world() const {
        if (poseVersion_ != worldVersion_) computeWorld();
        return world_;
    }
    void computeWorld() const;
    // A local value or the parent changed: this transform's and its descendants' world poses are new.
    void changed();
    // Someone now holds the current version (or a world value computed from it): the next change
    // on the chain must count again.
    void observe() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // The world version goes up when a change reaches an observed transform. `unobserved_` means it
    // went up since anyone last read it; then every descendant is unobserved too, so a change
    // stops spreading where it finds one.
    mutable uint64_t worldVersion_ = 1;
    mutable bool unobserved_ = true;
    mutable uint64_t poseVersion_ = 0;    // world_ holds the world pose of this version
    mutable uint64_t matrixVersion_ = 0;  // matrix_ holds the local-to-world matrix of this version
    mutable WorldPose world_;
    mutable glm::mat4 matrix_{1.0f};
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
