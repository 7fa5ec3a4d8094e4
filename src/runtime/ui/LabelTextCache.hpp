#pragma once
// The laid-out text of each drawn label, kept from frame to frame: a label's text is laid out
// again only when something the layout depends on changes (its text, style, box, the window's
// scale or the glyph atlas), not every frame. Labels not drawn in a frame are forgotten.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "runtime/ui/TextLayout.hpp"

namespace rt {

class LabelTextCache {
public:
    // The layout of `label` for these inputs; `layout` fills it when the inputs differ from the
    // ones the label was last laid out with.
    const TextBlock& get(const Label& label, const TextStyle& style, glm::vec2 box, uint64_t fontGeneration,
                         const std::function<void(TextBlock&)>& layout);
    // After a frame's drawing: forgets the labels that frame did not draw.
    void endFrame();
    // Layouts made so far (for tests and benchmarks: a steady screen makes none).
    std::size_t layouts() const { return layouts_; }

private:
    struct Entry {
        std::string text;
        bool richText = true;
        TextStyle style;
        glm::vec2 box{0.0f};
        uint64_t fontGeneration = 0;
        bool drawn = false;  // this frame
        TextBlock block;
    };
    static bool sameStyle(const TextStyle& a, const TextStyle& b);

    std::unordered_map<const Label*, Entry> entries_;
    std::size_t layouts_ = 0;
};

}  // namespace rt
