#pragma once
// Spawning from and returning to the named object pools.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "util/POOL.hpp"

namespace rt {
class GameObject;
class Transform;
}  // namespace rt

class PoolHelper {
public:
    static void Despawn(rt::GameObject& object, POOL pool);
    static rt::Transform& Spawn(std::string_view templateName, POOL pool, rt::Transform* parent = nullptr);
    static rt::Transform& Spawn(std::string_view templateName, POOL pool, const glm::vec3& position,
                                const glm::quat& rotation, rt::Transform* parent = nullptr);
    // The pool an object returns to: the POOL member's name, or for NONE the object's name up
    // to its first "(" when that bracket is not at the start ("Coin(Clone)" -> "Coin").
    static std::string DespawnPoolName(std::string_view objectName, POOL pool);
    static std::string SpawnPoolName(std::string_view templateName, POOL pool);
};
