#include "runtime/ui/LabelTextCache.hpp"

namespace rt {

bool LabelTextCache::sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.scale == b.scale && a.color == b.color && a.hAlign == b.hAlign &&
           a.vAlign == b.vAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

const TextBlock& LabelTextCache::get(const Label& label, const TextStyle& style, glm::vec2 box, uint64_t fontGeneration,
                                     const std::function<void(TextBlock&)>& layout) {
    // Keyed by the label, but every input is compared, so a new label at a reused address is
    // never shown another's text.
    auto [it, added] = entries_.try_emplace(&label);
    Entry& e = it->second;
    e.drawn = true;
    if (!added && e.text == label.text() && e.richText == label.richText && sameStyle(e.style, style) && e.box == box &&
        e.fontGeneration == fontGeneration)
        return e.block;
    e.text = label.text();
    e.richText = label.richText;
    e.style = style;
    e.box = box;
    e.fontGeneration = fontGeneration;
    layout(e.block);
    ++layouts_;
    return e.block;
}

void LabelTextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.drawn) {
            it = entries_.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace rt
