#include "runtime/ui/RectTransform.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/ui/Canvas.hpp"

namespace rt {

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition;
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    transform().localPosition.x = position.x;
    transform().localPosition.y = position.y;
}

void RectTransform::anchorAt(glm::vec2 point) {
    anchorMin = point;
    anchorMax = point;
    pivot = point;
}

void RectTransform::stretch(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    size = glm::vec2(-2.0f * inset);
}

glm::vec2 RectTransform::rectSize() const {
    const GameObject& self = gameObject();
    if (const Canvas* canvas = self.getComponent<Canvas>(); canvas && canvas->isRoot()) return canvas->canvasSize();
    const GameObject* parent = self.parent();
    glm::vec2 parentSize = kReferenceSize;
    if (parent) {
        if (const auto* parentRect = parent->getComponent<RectTransform>())
            parentSize = parentRect->rectSize();
        else if (const auto* canvas = parent->getComponentInParent<Canvas>())
            parentSize = canvas->canvasSize();
    }
    return parentSize * (anchorMax - anchorMin) + size;
}

}  // namespace rt
