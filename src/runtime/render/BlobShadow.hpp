#pragma once
// A soft round shadow cast straight down from a character onto the first collider of `layers`
// below it, wherever the character is: standing, in the air or tumbling. It follows the first
// active object of `casters` (this object when none is), drawn at full size while that object
// stands `restHeight` above the surface, smaller and fainter as it rises, gone `fadeHeight`
// higher. Over the void (nothing of those layers below) there is no shadow.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {

class Runtime;

class BlobShadow : public Component {
public:
    // The ray down to the surface starts this far above the caster.
    static constexpr float kRayLead = 0.5f;
    // The surface under the caster: where the ray down met it, and how far from the ray's start.
    struct Ground {
        bool found = false;  // false over the void, or with only a side of something below
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };

    BlobShadow() : Component(false) {}
    std::vector<Ref<GameObject>> casters;
    float diameter = 1.0f;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.4f};
    float restHeight = 0.0f;
    float fadeHeight = 4.0f;
    uint32_t layers = 0xFFFFFFFFu;

    // The object the shadow follows now.
    const GameObject& caster() const;
    // As found this frame by FindShadowGrounds.
    const Ground& ground() const { return ground_; }
    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;

private:
    friend void FindShadowGrounds(Runtime& runtime);
    Ground ground_;
};

// Finds the surface under every shown shadow's caster, before a frame is drawn. The probes see the
// physics world as its last step left it and change nothing in it, so a run with a window plays as
// a headless one (which makes none) does.
void FindShadowGrounds(Runtime& runtime);

}  // namespace rt
