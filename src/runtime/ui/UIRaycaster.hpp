#pragma once
// Finds the user-interface elements under a screen point. The UI layer provides it; without
// one, nothing of the interface is ever under the pointer.
#include <glm/vec2.hpp>
#include <vector>

namespace rt {

class GameObject;

class UIRaycaster {
public:
    virtual ~UIRaycaster() = default;
    virtual void raycast(glm::vec2 screenPoint, std::vector<GameObject*>& hits) = 0;
};

}  // namespace rt
