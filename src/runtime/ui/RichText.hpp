#pragma once
// The rich-text subset of labels: <b>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> (reference
// pixels), each closed by </b>, </color>, </size>. Tags nest; a tag left open lasts to the end.
// Anything that is not a well-formed tag, or a closing tag that does not close the innermost
// open tag of its kind, is shown as text.
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace rt {

struct TextRun {
    std::string_view text;  // a view into the parsed string
    bool bold = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;  // 0: the label's own size
};

// Splits `text` into runs of one style; `out` is cleared first. The runs view `text`.
void parseRichText(std::string_view text, std::vector<TextRun>& out);
// The whole text as one plain run.
void plainText(std::string_view text, std::vector<TextRun>& out);

}  // namespace rt
