#pragma once
// A soft round shadow cast straight down from a character onto the first collider of `layers`
// below it, wherever the character is: standing, in the air or tumbling. It follows the first
// active object of `casters` (this object when none is), drawn at full size while that object
// stands `restHeight` above the surface, smaller and fainter as it rises, gone `fadeHeight`
// higher. Over the void (nothing of those layers below) there is no shadow.
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {

class BlobShadow : public Component {
public:
    BlobShadow() : Component(false) {}
    std::vector<Ref<GameObject>> casters;
    float diameter = 1.0f;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.4f};
    float restHeight = 0.0f;
    float fadeHeight = 4.0f;
    uint32_t layers = 0xFFFFFFFFu;

    // The object the shadow follows now.
    const GameObject& caster() const;
    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;
};

}  // namespace rt
