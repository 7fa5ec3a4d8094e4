#pragma once
// A layout node written once and repeated: a "repeat" member beside the node's fields makes one
// copy per instance. Its fields:
//   count      how many copies (1 to kMostCopies); optional when `each` is given
//   index      the placeholder holding the copy's number (default "i")
//   from       the first copy's number (default 0)
//   each       one object per copy whose members (texts or whole numbers) are placeholders of it
//   step       [dx, dy] added to the node's position per copy; with `columns`, per column and row
//   columns    copies per row of the grid `step` lays out
//   positions  one [x, y] per copy, in place of the node's position
// Names, texts, string keys and pictures of the copies (and of their children) take the
// placeholders, "Tab{tab}Cell{i}"; a repeat inside a repeat sees the outer placeholders too.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/content/detail/JsonNode.hpp"

class LayoutScope {
public:
    // The value of a placeholder, nullptr when the scope has none of that name.
    const std::string* Find(std::string_view name) const;
    void Set(std::string name, std::string value);
    bool Empty() const { return values_.empty(); }
    // The names in scope, for messages ("tab, i").
    std::string Names() const;

    // `text` (a field of node `nodeName`) with its placeholders filled; fails naming the node.
    std::string Fill(const content_detail::JsonNode& text, std::string_view nodeName) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

struct LayoutCopy {
    LayoutScope scope;
    glm::vec2 offset{0.0f};                // added to the node's position
    std::optional<glm::vec2> position;     // replaces it
};

namespace layout_repeat {

inline constexpr int kMostCopies = 256;

// The copies `repeat` (the member of node `nodeName`) asks for, each with the outer scope and
// its own placeholders. A bad value fails naming the file, the field and the node.
std::vector<LayoutCopy> Read(const content_detail::JsonNode& repeat, const LayoutScope& outer,
                             std::string_view nodeName);

}  // namespace layout_repeat
