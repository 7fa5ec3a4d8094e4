#pragma once
// Lays out every active canvas of a runtime for a window size: the window rectangle of each
// element, its opacity (canvas groups multiplied down the tree), whether it is drawn grey and
// whether the pointer can hit it. Canvases come out in draw order, their elements in tree order,
// so the last element listed is drawn on top.
#include <deque>
#include <glm/vec2.hpp>
#include <vector>

namespace rt {

class Canvas;
class GameObject;
class Runtime;

struct LaidOutElement {
    GameObject* object = nullptr;
    glm::vec2 min{0.0f};  // window pixels, top-left origin
    glm::vec2 max{0.0f};
    glm::vec2 topLeft{0.0f};   // where the element's own top-left corner lands (scales may mirror it)
    glm::vec2 relativeScale{1.0f};  // the element's scale relative to the canvas (local scales multiplied)
    float pixelScale = 1.0f;        // window pixels per reference pixel at this element
    float alpha = 1.0f;
    bool greyscale = false;
    bool blocksRaycasts = true;
};

struct LaidOutCanvas {
    const Canvas* canvas = nullptr;
    std::vector<LaidOutElement> elements;
};

class CanvasLayout {
public:
    void compute(Runtime& runtime, glm::ivec2 windowPixels);
    // In draw order.
    const std::vector<LaidOutCanvas*>& canvases() const { return order_; }

private:
    struct Affine {
        glm::vec2 scale{1.0f};  // window pixels (y up) per local unit
        glm::vec2 offset{0.0f};
        glm::vec2 apply(glm::vec2 p) const { return p * scale + offset; }
    };
    struct Inherited {
        float alpha = 1.0f;
        bool greyscale = false;
        bool blocksRaycasts = true;
    };
    void visit(GameObject& object, glm::vec2 parentMin, glm::vec2 parentMax, const Affine& parent, Inherited state,
               LaidOutCanvas& into);
    void addElement(GameObject& object, glm::vec2 localMin, glm::vec2 localMax, const Affine& affine,
                    const Inherited& state, LaidOutCanvas& into);
    LaidOutCanvas& nextSlot(const Canvas& canvas);

    std::deque<LaidOutCanvas> slots_;  // reused from frame to frame; a deque keeps slots in place as it grows
    size_t used_ = 0;
    std::vector<LaidOutCanvas*> order_;
    glm::ivec2 window_{0};
    float canvasScale_ = 1.0f;
};

}  // namespace rt
