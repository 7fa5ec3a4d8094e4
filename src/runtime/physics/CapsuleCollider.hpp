#pragma once
#include "runtime/physics/Collider.hpp"

namespace rt {

// A capsule along the object's local Y axis: `height` is its full length, caps included (never less
// than the diameter). The larger of the X and Z scale factors scales the radius, the Y factor the height.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, const glm::vec3& centre = glm::vec3(0.0f));

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;

private:
    struct Scaled {
        float radius;
        float halfSegment;  // half the length of the straight part
    };
    Scaled scaled(const glm::vec3& scale) const;

    float radius_;
    float height_;
};

}  // namespace rt
