#include "runtime/ui/LabelTextCache.hpp"

#include <iterator>

namespace rt {

bool LabelTextCache::sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.scale == b.scale && a.color == b.color && a.hAlign == b.hAlign &&
           a.vAlign == b.vAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

const TextBlock& LabelTextCache::get(const Label& label, const TextStyle& style, glm::vec2 box, uint64_t fontGeneration,
                                     const std::function<void(TextBlock&)>& layout) {
    // Keyed by the label, but every input is compared, so a new label at a reused address is
    // never shown another's text.
    auto it = entries_.find(&label);
    const bool added = it == entries_.end();
    if (added) it = add(label);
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

LabelTextCache::Entries::iterator LabelTextCache::add(const Label& label) {
    if (spares_.empty()) {
        // Room for every entry to wait as a spare, so a label going away never grows the list then.
        spares_.reserve(entries_.size() + 1);
        return entries_.try_emplace(&label).first;
    }
    Entries::node_type node = std::move(spares_.back());
    spares_.pop_back();
    node.key() = &label;
    return entries_.insert(std::move(node)).position;
}

void LabelTextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.drawn) {
            // Its node and buffers wait for the next label to appear, so a label coming back lays
            // its text out into storage it already had.
            auto next = std::next(it);
            spares_.push_back(entries_.extract(it));
            it = next;
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

}  // namespace rt
