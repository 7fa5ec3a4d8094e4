/*
 * Creates objects on the interface layer that already carry a rectangle, either placed at an
 * anchor or filling the parent.
 */
#include "runtime/ui/UIObject.hpp"

#include "runtime/Runtime.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

GameObject& createUIObject(Runtime& runtime, std::string name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
    GameObject& o = runtime.createObject(std::move(name), parent);
    o.layer = kUILayer;
    auto& rect = o.addComponent<RectTransform>();
    // This sets the pivot too, so an anchor of (0.5, 1) with a zero position puts top edge on top
    // edge.
    rect.anchorAt(anchor);
    rect.size = size;
    rect.setAnchoredPosition(position);
    return o;
}

GameObject& createStretchedUIObject(Runtime& runtime, std::string name, GameObject* parent) {
    GameObject& o = runtime.createObject(std::move(name), parent);
    o.layer = kUILayer;
    o.addComponent<RectTransform>().stretch();
    return o;
}

}  // namespace rt
