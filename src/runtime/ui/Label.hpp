#pragma once
// A text label. Rich text (bold, colour, size tags) is interpreted when drawn; the game only
// writes the text. Writing reuses the text's buffer, so per-frame counters do not allocate.
#include <string>
#include <string_view>

#include "runtime/Component.hpp"

namespace rt {

class Label : public Component {
public:
    Label() : Component(false) {}
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { text_.assign(text.data(), text.size()); }
    // Direct access for writers that format in place.
    std::string& textBuffer() { return text_; }

private:
    std::string text_;
};

}  // namespace rt
