#pragma once
#include "runtime/physics/Collider.hpp"

namespace rt {

// A box of `size` (local units, scaled by the object) centred on `centre`.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& centre = glm::vec3(0.0f));

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;

private:
    glm::vec3 size_;
};

}  // namespace rt
