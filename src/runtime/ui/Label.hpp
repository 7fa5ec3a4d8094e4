#pragma once
// A text label in the game's font. With richText the text may carry <b>...</b>,
// <color=#RRGGBB>...</color> (or #RRGGBBAA) and <size=N>...</size> tags; a tag that does not
// parse is shown as it stands. The game only writes the text. Writing reuses the text's buffer,
// so per-frame counters do not allocate.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "runtime/Component.hpp"

namespace rt {

class Label : public Component {
public:
    enum class HAlign : uint8_t { Left, Center, Right };
    enum class VAlign : uint8_t { Top, Middle, Bottom };

    Label() : Component(false) {}
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { text_.assign(text.data(), text.size()); }
    // Direct access for writers that format in place.
    std::string& textBuffer() { return text_; }

    float fontSize = 44.0f;  // reference pixels
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;        // break lines at spaces to fit the rectangle's width
    bool richText = true;
    float lineSpacing = 1.0f;  // times the font's line height
    // A drop shadow under the text (alpha 0: none), offset in reference pixels (y up).
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f, -6.0f};
    // An outline around the text (alpha 0 or width 0: none), its width in reference pixels. With
    // an outline the shadow is cast by the outlined shape.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    // Drawn from a picture of the label (shadow, outline and text composited once per text and
    // style) as one quad that follows the element's scale and alpha, instead of stamping the
    // outline every frame: for large outlined text on screen for long, like the countdown.
    bool drawFromPicture = false;
    bool raycastTarget = false;

private:
    std::string text_;
};

}  // namespace rt
