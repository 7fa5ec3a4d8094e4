/*
 * Works out pool names and passes spawn and despawn requests to the current runtime's pools. A
 * given pool member decides the name by itself; with NONE the name comes from the template or the
 * object.
 */
#include "util/PoolHelper.hpp"

#include "runtime/Runtime.hpp"

namespace {
std::string_view memberName(POOL pool) {
    switch (pool) {
        case POOL::NONE: return "NONE";
    }
    return "NONE";
}
}  // namespace

std::string PoolHelper::DespawnPoolName(std::string_view objectName, POOL pool) {
    if (pool != POOL::NONE) return std::string(memberName(pool));
    const size_t bracket = objectName.find('(');
    // Cutting at the bracket leads a copy named "Coin(Clone)" back to the pool that template
    // "Coin" spawns from. With a bracket at the start the cut would leave an empty name, so the
    // full name is kept.
    if (bracket != std::string_view::npos && bracket > 0) return std::string(objectName.substr(0, bracket));
    return std::string(objectName);
}

std::string PoolHelper::SpawnPoolName(std::string_view templateName, POOL pool) {
    return pool == POOL::NONE ? std::string(templateName) : std::string(memberName(pool));
}

void PoolHelper::Despawn(rt::GameObject& object, POOL pool) {
    rt::Runtime::current().pools().despawn(DespawnPoolName(object.name, pool), object);
}

rt::Transform& PoolHelper::Spawn(std::string_view templateName, POOL pool, rt::Transform* parent) {
    // The quaternion takes w first, so this is the identity rotation.
    return Spawn(templateName, pool, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

rt::Transform& PoolHelper::Spawn(std::string_view templateName, POOL pool, const glm::vec3& position,
                                 const glm::quat& rotation, rt::Transform* parent) {
    return rt::Runtime::current().pools().spawn(SpawnPoolName(templateName, pool), templateName, position, rotation,
                                                parent);
}
