#pragma once
// A canvas: the root of a tree of interface elements drawn over the 3D scene.
//
// A canvas without a canvas above it fills the window (see CanvasScaler). A canvas inside another
// is laid out as an element of its parent and drawn with it, unless it overrides the sorting. Canvases are drawn by layer,
// then by sortingOrder, then in the order they were created; the elements of one canvas in tree
// order (a parent before its children, earlier siblings first), so later siblings are on top.
// A disabled canvas is neither drawn nor hit by the pointer.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/ui/CanvasLayer.hpp"
#include "runtime/ui/CanvasScaler.hpp"

namespace rt {

class Canvas : public Component {
public:
    Canvas() : Component(false) {}
    CanvasLayer layer = CanvasLayer::UI;
    int sortingOrder = 0;
    // A canvas inside another: sorted by its own layer and order instead of its parent's.
    bool overrideSorting = false;

    // No canvas above this one.
    bool isRoot() const;
    // A root canvas's size in reference pixels for the current window.
    glm::vec2 canvasSize() const { return size_; }
    void setCanvasSize(glm::vec2 size) { size_ = size; }
    // Creation order among canvases, the last tie-break of the draw order.
    uint64_t creationOrder() const { return order_; }

    // The canvases of a runtime that have woken, in creation order.
    static const std::vector<Canvas*>& all(Runtime& runtime);

protected:
    void awake() override;
    void onDestroy() override;

private:
    glm::vec2 size_ = kReferenceSize;
    uint64_t order_ = 0;
};

}  // namespace rt
