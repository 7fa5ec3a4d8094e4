/*
 * Lists blob shadows for drawing and, in a separate pass, probes down from each one's caster to
 * record the surface it falls on.
 */
#include "runtime/render/BlobShadow.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/DrawnPoses.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

namespace rt {

const GameObject& BlobShadow::caster() const {
    for (const Ref<GameObject>& c : casters)
        if (const GameObject* o = c.get(); o && o->activeInHierarchy()) return *o;
    return gameObject();
}

void BlobShadow::awake() { runtime().drawRegistry().shadows.push_back(this); }
void BlobShadow::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().shadows, this); }

void FindShadowGrounds(Runtime& runtime) {
    if (!runtime.hasPhysics()) return;
    PhysicsWorld& physics = runtime.physics();
    for (BlobShadow* shadow : runtime.drawRegistry().shadows) {
        // Cleared before the early exits, so a skipped shadow keeps no surface from an earlier
        // frame.
        shadow->ground_ = {};
        if (!shadow->isActiveAndEnabled() || shadow->gameObject().destroyRequested()) continue;
        const float rest = shadow->restHeight * shadow->transform().lossyScale().y;
        const glm::vec3 from = DrawnPosition(shadow->caster()) + glm::vec3(0.0f, BlobShadow::kRayLead, 0.0f);
        // The reach counts from the raised start: lead 0.5, scaled rest height 1 and fadeHeight 4
        // give a ray of 5.5.
        const std::optional<RaycastHit> below = physics.raycastAsStepped(
            from, glm::vec3(0.0f, -1.0f, 0.0f), BlobShadow::kRayLead + rest + shadow->fadeHeight, shadow->layers);
        // Rejects surfaces tilted more than 60 degrees from level; no second ray looks for ground
        // beneath them.
        if (!below || below->normal.y < 0.5f) continue;
        shadow->ground_ = {true, below->point, below->distance};
    }
}

}  // namespace rt
