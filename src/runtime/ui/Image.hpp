#pragma once
// A UI picture: a sprite or a flat colour, tinted.
//  - Simple: the picture stretched over the rectangle.
//  - Sliced: nine-slice; the borders (pixels of the picture) keep their size in reference pixels
//    and the middle stretches, for rounded panels and buttons of any size.
//  - Filled: only the fillAmount (0 empty, 1 full) of the rectangle is drawn, growing from the
//    fill origin, for bars and countdown fills.
// Sprite names are picture names of data/art, or the built-in shapes of BuiltinSprites.
#include <glm/vec4.hpp>

#include "runtime/Component.hpp"
#include "runtime/Sprite.hpp"

namespace rt {

class Image : public Component {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    // Horizontal: fills from the left (Start) or right (End); vertical: from the bottom (Start)
    // or top (End); radial: clockwise (Start) or anticlockwise (End) from the top.
    enum class FillOrigin : uint8_t { Start, End };

    Image() : Component(false) {}
    Sprite sprite;
    glm::vec4 color{1.0f};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    glm::vec4 borders{0.0f};  // left, bottom, right, top, in picture pixels (Sliced)
    bool raycastTarget = true;
};

}  // namespace rt
