/*
 * Resolves anchored rectangles into sizes and canvas positions by walking up the parent chain on
 * every call. Nothing is cached, so a change to an ancestor shows in the next read. Sizes come
 * from rectSize, which recurses towards the canvas; places come from frameOf, which composes the
 * offsets and scales of the ancestors and relies on those sizes. setCanvasPosition inverts that
 * composition.
 */
#include "runtime/ui/RectTransform.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/ui/Canvas.hpp"

namespace rt {

namespace {

// The canvas-space frame of an object's own rectangle: canvas point = local point * scale + origin.
struct Frame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
};

bool isRootCanvas(const GameObject& o) {
    const Canvas* canvas = o.getComponent<Canvas>();
    return canvas && canvas->isRoot();
}

glm::vec2 sizeOf(const GameObject& o) {
    if (const auto* rect = o.getComponent<RectTransform>()) return rect->rectSize();
    if (const auto* canvas = o.getComponentInParent<Canvas>()) return canvas->canvasSize();
    return kReferenceSize;
}

glm::vec2 pivotOf(const GameObject& o) {
    const auto* rect = o.getComponent<RectTransform>();
    return rect ? rect->pivot : glm::vec2(0.5f);
}

// The pivot in the parent's frame (origin at the parent's pivot).
glm::vec2 pivotInParent(const GameObject& o) {
    const GameObject* parent = o.parent();
    const glm::vec2 parentSize = parent ? sizeOf(*parent) : kReferenceSize;
    const glm::vec2 parentMin = -(parent ? pivotOf(*parent) : glm::vec2(0.5f)) * parentSize;
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f};
    if (const auto* rect = o.getComponent<RectTransform>()) {
        anchorMin = rect->anchorMin;
        anchorMax = rect->anchorMax;
        pivot = rect->pivot;
    }
    // With a parent 1000 wide pivoted at 0.5, parentMin is -500; anchors 0.25 and 0.75 land at
    // -250 and 250, and a pivot of 1 picks 250.
    const glm::vec2 aMin = parentMin + anchorMin * parentSize;
    const glm::vec2 aMax = parentMin + anchorMax * parentSize;
    const glm::vec3& p = o.transform().localPosition();
    return aMin + (aMax - aMin) * pivot + glm::vec2(p.x, p.y);
}

// The recursion ends at a root canvas or a parentless object with the identity frame, so that
// object's own scale is not counted. An object's scale affects its children's offsets, not its own
// origin.
Frame frameOf(const GameObject& o) {
    const GameObject* parent = o.parent();
    if (isRootCanvas(o) || !parent) return {};
    const Frame up = frameOf(*parent);
    const glm::vec3& s = o.transform().localScale();
    return {pivotInParent(o) * up.scale + up.origin, up.scale * glm::vec2(s.x, s.y)};
}

}  // namespace

glm::vec2 RectTransform::canvasPosition() const { return frameOf(gameObject()).origin; }

void RectTransform::setCanvasPosition(glm::vec2 position) {
    const GameObject* parent = gameObject().parent();
    const glm::vec2 parentScale = parent ? frameOf(*parent).scale : glm::vec2(1.0f);
    // With a zero scale above, no local offset can reach the target and the division would not be
    // finite, so the element stays put.
    if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
    // The remaining distance is converted to parent units: 30 canvas pixels under a scale of 0.5
    // become 60.
    setAnchoredPosition(anchoredPosition() + (position - canvasPosition()) / parentScale);
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    transform().setLocalPosition({position.x, position.y, transform().localPosition().z});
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
    // Anchors 0 and 1 in a parent 1080 wide with size.x -40 give 1040.
    return parentSize * (anchorMax - anchorMin) + size;
}

}  // namespace rt
