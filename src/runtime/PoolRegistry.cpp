/*
 * Reuses idle objects by pool name: spawn takes the one put back last, or instantiates the
 * template if none is left, and despawn deactivates, detaches and stores it again. Both tell the
 * object's components, inactive children included.
 */
#include "runtime/PoolRegistry.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

Transform& PoolRegistry::spawn(std::string_view poolName, std::string_view templateName, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    Pool& pool = pools_.try_emplace(std::string(poolName)).first->second;
    GameObject* object = nullptr;
    // An idle entry may hold no object any more; such entries are discarded until a live one turns
    // up.
    while (!pool.idle.empty() && !object) {
        object = pool.idle.back().get();
        pool.idle.pop_back();
    }
    // The template matters only here: an idle object is reused whatever template it came from, so
    // a pool should keep to one.
    if (!object) object = &runtime_.instantiate(templateName);
    object->setParent(parent ? &parent->gameObject() : nullptr, false);
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    object->setActive(true);
    std::vector<Component*> components;
    object->getComponentsInChildren(components, true);
    // Called last, so the hooks find the object placed and active.
    for (Component* c : components) c->onSpawned();
    return object->transform();
}

void PoolRegistry::despawn(std::string_view poolName, GameObject& object) {
    Pool& pool = pools_.try_emplace(std::string(poolName)).first->second;
    object.setActive(false);
    object.setParent(nullptr, false);
    std::vector<Component*> components;
    object.getComponentsInChildren(components, true);
    for (Component* c : components) c->onDespawned();
    // Stored after the hooks, so a hook that spawns from this pool cannot be given the object
    // being put away.
    pool.idle.emplace_back(&object);
}

int PoolRegistry::idleCount(std::string_view poolName) const {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) return 0;
    int n = 0;
    for (const auto& r : it->second.idle)
        if (r) ++n;
    return n;
}

}  // namespace rt
