#pragma once
// Named pools of reusable objects. A pool is created on first use and holds inactive objects
// built from templates; spawning reuses one when it can.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Ref.hpp"

namespace rt {

class GameObject;
class Runtime;
class Transform;

class PoolRegistry {
public:
    explicit PoolRegistry(Runtime& runtime) : runtime_(runtime) {}

    Transform& spawn(std::string_view pool, std::string_view templateName, const glm::vec3& position,
                     const glm::quat& rotation, Transform* parent);
    void despawn(std::string_view pool, GameObject& object);
    bool hasPool(std::string_view pool) const { return pools_.find(pool) != pools_.end(); }
    int idleCount(std::string_view pool) const;

private:
    struct Pool {
        std::vector<Ref<GameObject>> idle;
    };
    Runtime& runtime_;
    std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace rt
