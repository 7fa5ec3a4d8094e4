#pragma once
// The game's font as the text layout sees it: metrics and glyph pictures at a pixel size.
// Glyph pictures live in textures of the drawing backend; without one, glyphs have metrics
// only (texture 0) and text is still laid out.
#include <glm/vec2.hpp>

#include "runtime/render/TextureStore.hpp"

namespace rt {

struct GlyphInfo {
    float advance = 0.0f;
    glm::vec2 offset{0.0f};  // top-left of the picture from the pen at the line's top, pixels (y down)
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    TextureId texture = 0;
};

class FontSource {
public:
    virtual ~FontSource() = default;
    // Distance between the tops of two lines, and from a line's top to its baseline.
    virtual float lineHeight(int pixelSize, bool bold) = 0;
    virtual float ascent(int pixelSize, bool bold) = 0;
    // The reference stays valid until the font is destroyed.
    virtual const GlyphInfo& glyph(char32_t codepoint, int pixelSize, bool bold) = 0;
    virtual float kerning(char32_t left, char32_t right, int pixelSize, bool bold) = 0;
};

}  // namespace rt
