#pragma once
// Layout rectangle of a UI element, in pixels of the 1080x1920 reference frame (y up).
//
// Like the parent's rectangle, the element's is placed by its anchors: anchorMin and anchorMax
// are fractions of the parent's rectangle; where they meet the element has the size `size`, where
// they differ `size` is added to the span between them. The pivot (fractions of the element's
// own rectangle) sits at the anchors' reference point plus the anchored position.
//
// The anchored position is the object's local position (x, y), and the object's local scale
// scales the element and everything below it about the pivot, so position and scale tweens of
// the transform move and scale interface elements. Rotation is not drawn.
#include <glm/vec2.hpp>

#include "runtime/Component.hpp"

namespace rt {

class RectTransform : public Component {
public:
    RectTransform() : Component(false) {}
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    // Anchors and pivot at one point of the parent (0..1 on each axis).
    void anchorAt(glm::vec2 point);
    // Anchors at the parent's corners: the element fills its parent, less `inset` on each side.
    void stretch(float inset = 0.0f);

    // Width and height of the rectangle, given the parent's chain up to the canvas.
    glm::vec2 rectSize() const;
    // Where the pivot is on its root canvas (reference pixels from the canvas's centre, y up),
    // whatever the anchors of the chain above: what flights between elements of different
    // parents aim at.
    glm::vec2 canvasPosition() const;
    // Moves the element (its anchored position) so that its pivot lands there.
    void setCanvasPosition(glm::vec2 position);
};

}  // namespace rt
