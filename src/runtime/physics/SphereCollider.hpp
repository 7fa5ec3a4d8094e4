#pragma once
#include "runtime/physics/Collider.hpp"

namespace rt {

// A sphere of `radius` centred on `centre`; the object's largest scale factor scales the radius.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& centre = glm::vec3(0.0f));

    float radius() const { return radius_; }
    void setRadius(float radius);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;

private:
    float scaledRadius(const glm::vec3& scale) const;

    float radius_;
};

}  // namespace rt
