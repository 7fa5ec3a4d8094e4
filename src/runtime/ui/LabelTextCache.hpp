#pragma once
// The laid-out text of each drawn label, kept from frame to frame: a label's text is laid out
// again only when something the layout depends on changes (its text, style, box, the window's
// scale or the glyph atlas), not every frame. Labels not drawn in a frame are forgotten; their
// storage goes to the next label to be drawn.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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

    using Entries = std::unordered_map<const Label*, Entry>;
    // A map entry for `label`, reusing a forgotten one when there is one.
    Entries::iterator add(const Label& label);

    Entries entries_;
    std::vector<Entries::node_type> spares_;  // forgotten labels' entries, kept for their storage
    std::size_t layouts_ = 0;
};

}  // namespace rt
