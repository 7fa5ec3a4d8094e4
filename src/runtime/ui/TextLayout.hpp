#pragma once
// Lays out styled text in a rectangle: lines broken at '\n' and, with wrapping, at spaces (a
// word longer than the line breaks between letters), baselines of mixed sizes aligned, lines
// aligned left, centre or right and the block top, middle or bottom. Sizes are in window
// pixels; the reference sizes of the label are scaled by the caller.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "runtime/render/TextureStore.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RichText.hpp"

namespace rt {

class FontSource;

struct PlacedGlyph {
    glm::vec2 min{0.0f};  // from the rectangle's top-left corner, window pixels (y down)
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    TextureId texture = 0;
    glm::vec4 color{1.0f};
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // the laid-out text's width and height
    int lines = 0;

    // The layout's working lists, kept with the block so that laying it out again allocates nothing.
    struct Char {
        char32_t codepoint;
        int pixelSize;
        bool bold;
        glm::vec4 color;
    };
    struct Line {
        size_t begin = 0, end = 0;  // chars [begin, end)
        float width = 0.0f;
        float height = 0.0f, ascent = 0.0f;
    };
    std::vector<Char> chars;
    std::vector<Line> lineList;
};

struct TextStyle {
    float pixelSize = 44.0f;  // the label's size in window pixels
    float scale = 1.0f;       // window pixels per reference pixel (for <size=N>)
    glm::vec4 color{1.0f};
    Label::HAlign hAlign = Label::HAlign::Center;
    Label::VAlign vAlign = Label::VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// Decodes one UTF-8 character at `i` and advances `i`; malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, size_t& i);

void layoutText(FontSource& font, const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box,
                TextBlock& out);

}  // namespace rt
