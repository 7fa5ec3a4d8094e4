#pragma once
// Making interface objects in code: an object on the "UI" layer with a rectangle.
#include <glm/vec2.hpp>
#include <string>

namespace rt {

class GameObject;
class Runtime;

inline constexpr int kUILayer = 5;

// Anchored and pivoted at `anchor` of the parent (0..1 on each axis), at `position` from there.
GameObject& createUIObject(Runtime& runtime, std::string name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
// Filling the parent.
GameObject& createStretchedUIObject(Runtime& runtime, std::string name, GameObject* parent);

}  // namespace rt
