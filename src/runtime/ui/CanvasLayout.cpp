/*
 * Walks the object tree below each active root canvas and turns anchors, sizes, pivots and scales
 * into window rectangles, carrying alpha, grey and pointer blocking down by value. Positions are
 * kept y-up relative to each element's pivot until addElement flips them to the window's top-left
 * origin. Elements are collected into slots, one for a root canvas and one for a nested canvas
 * with its own sorting, and the slots are sorted at the end. The results stay valid until the next
 * compute, which refills the same slots.
 */
#include "runtime/ui/CanvasLayout.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

LaidOutCanvas& CanvasLayout::nextSlot(const Canvas& canvas) {
    // Slots of earlier runs are taken again before new ones are made, so their element buffers can
    // be reused. The recursion in visit still holds references to slots when this adds one, so
    // existing slots must not move.
    if (used_ == slots_.size()) slots_.emplace_back();
    LaidOutCanvas& slot = slots_[used_++];
    slot.canvas = &canvas;
    slot.elements.clear();
    return slot;
}

void CanvasLayout::compute(Runtime& runtime, glm::ivec2 windowPixels) {
    window_ = windowPixels;
    canvasScale_ = canvasScale(windowPixels);
    used_ = 0;
    const glm::vec2 size = canvasSize(windowPixels);
    const glm::vec2 window(windowPixels);
    for (Canvas* canvas : Canvas::all(runtime)) {
        if (!canvas->isRoot()) continue;
        // Set before the checks below, so an inactive or disabled root knows its current size too.
        canvas->setCanvasSize(size);
        GameObject& o = canvas->gameObject();
        if (o.destroyRequested() || !o.activeInHierarchy() || !canvas->enabled()) continue;
        LaidOutCanvas& slot = nextSlot(*canvas);
        // A root canvas fills the window with its centre as origin.
        Affine root{glm::vec2(canvasScale_), window * 0.5f};
        const glm::vec2 half = size * 0.5f;
        Inherited state;
        // The root does not pass through visit, so its own group and grey effect are applied here.
        if (const auto* group = o.getComponent<CanvasGroup>(); group && group->enabled()) {
            state.alpha = group->alpha;
            state.blocksRaycasts = group->blocksRaycasts;
        }
        if (const auto* grey = o.getComponent<GreyscaleEffect>(); grey && grey->enabled()) state.greyscale = true;
        addElement(o, -half, half, root, state, slot);
        for (Transform* child : o.transform().children()) visit(child->gameObject(), -half, half, root, state, slot);
    }
    order_.clear();
    // Slots past used_ are left over from an earlier run and stay out of the order.
    for (size_t i = 0; i < used_; ++i) order_.push_back(&slots_[i]);
    // Creation orders differ, so the order is total and a plain sort (which needs no buffer) is stable.
    std::sort(order_.begin(), order_.end(), [](const LaidOutCanvas* a, const LaidOutCanvas* b) {
        return std::make_tuple(a->canvas->layer, a->canvas->sortingOrder, a->canvas->creationOrder()) <
               std::make_tuple(b->canvas->layer, b->canvas->sortingOrder, b->canvas->creationOrder());
    });
}

void CanvasLayout::visit(GameObject& object, glm::vec2 parentMin, glm::vec2 parentMax, const Affine& parent,
                         Inherited state, LaidOutCanvas& into) {
    // The object's own flag is enough, because the walk does not get below an inactive parent.
    if (!object.activeSelf() || object.destroyRequested()) return;
    // The rectangle in the parent's space: anchors, size and pivot (an object without a
    // rectangle fills its parent).
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
    if (const auto* rect = object.getComponent<RectTransform>()) {
        anchorMin = rect->anchorMin;
        anchorMax = rect->anchorMax;
        pivot = rect->pivot;
        sizeDelta = rect->size;
    }
    const Transform& t = object.transform();
    const glm::vec2 parentSize = parentMax - parentMin;
    const glm::vec2 aMin = parentMin + anchorMin * parentSize;
    const glm::vec2 aMax = parentMin + anchorMax * parentSize;
    // The size adds to the anchored span. With a parent from -540 to 540, anchors 0 and 1 and a
    // size of -100, the width is 1080 - 100 = 980; with equal anchors the span is 0 and the size
    // is the width itself.
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + glm::vec2(t.localPosition().x, t.localPosition().y);
    // The pivot becomes the local origin, so the element's scale leaves it in place and the
    // children are laid out around it.
    const Affine affine{parent.scale * glm::vec2(t.localScale().x, t.localScale().y), parent.apply(pivotAt)};
    const glm::vec2 localMin = -pivot * size;
    const glm::vec2 localMax = (glm::vec2(1.0f) - pivot) * size;

    if (const auto* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
        // The state is this call's own copy, so changes reach the children but not the siblings.
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (const auto* grey = object.getComponent<GreyscaleEffect>(); grey && grey->enabled()) state.greyscale = true;
    // A button that cannot be pressed greys everything under it, not just its graphic.
    if (const auto* button = object.getComponent<Button>(); button && button->enabled() && !button->isInteractable())
        state.greyscale = true;

    LaidOutCanvas* target = &into;
    if (const auto* canvas = object.getComponent<Canvas>()) {
        // Returning here drops the whole subtree of a disabled nested canvas.
        if (!canvas->enabled()) return;
        // Such a canvas gets a slot that is sorted separately, but its position, alpha and other
        // inherited state still come from its parent.
        if (canvas->overrideSorting) target = &nextSlot(*canvas);
    }
    addElement(object, localMin, localMax, affine, state, *target);
    for (Transform* child : t.children()) visit(child->gameObject(), localMin, localMax, affine, state, *target);
}

void CanvasLayout::addElement(GameObject& object, glm::vec2 localMin, glm::vec2 localMax, const Affine& affine,
                              const Inherited& state, LaidOutCanvas& into) {
    const float height = static_cast<float>(window_.y);
    // From y-up window space to the window's top-left origin.
    const glm::vec2 a = affine.apply(localMin), b = affine.apply(localMax);
    LaidOutElement e;
    e.object = &object;
    // A negative scale swaps the corners, hence the min and max. In a window 960 high, y-up edges
    // at 100 and 300 become 660 and 860 from the top.
    e.min = {std::min(a.x, b.x), height - std::max(a.y, b.y)};
    e.max = {std::max(a.x, b.x), height - std::min(a.y, b.y)};
    const glm::vec2 topLeft = affine.apply({localMin.x, localMax.y});
    e.topLeft = {topLeft.x, height - topLeft.y};
    // Dividing the canvas scale out leaves exactly 1 for an element without local scaling, which
    // the label drawing tests for.
    e.relativeScale = affine.scale / canvasScale_;
    // The geometric mean of both axes: scales of 2 and 0.5 give 1.
    e.pixelScale = std::sqrt(std::abs(affine.scale.x * affine.scale.y));
    e.alpha = state.alpha;
    e.greyscale = state.greyscale;
    e.blocksRaycasts = state.blocksRaycasts;
    into.elements.push_back(e);
}

}  // namespace rt
