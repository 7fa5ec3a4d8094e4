/*
 * Expands the repeat member of a layout node into one LayoutCopy per instance, each with its own
 * placeholder values and its shift or replacement position. Read settles the number of copies and
 * checks the fields before it makes any copy. Each copy's scope starts as a duplicate of the outer
 * scope, which is how a nested repeat sees the placeholders around it. LayoutScope::Fill then puts
 * those values into the names and texts of the copy.
 */
#include "ui/LayoutRepeat.hpp"

#include "util/TextPlaceholders.hpp"

using content_detail::JsonNode;

// Returns the first match in the order of Set. The pointer leads into values_, so a later Set on
// the same scope can leave it dangling.
const std::string* LayoutScope::Find(std::string_view name) const {
    for (const auto& [key, value] : values_)
        if (key == name) return &value;
    return nullptr;
}

// Appends without looking for the name. A second entry of one name would be hidden behind the
// first, so Read passes every name through PlaceholderName before it gets here.
void LayoutScope::Set(std::string name, std::string value) { values_.emplace_back(std::move(name), std::move(value)); }

std::string LayoutScope::Names() const {
    std::string names;
    for (const auto& [key, value] : values_) names += (names.empty() ? "" : ", ") + key;
    return names.empty() ? "none" : names;
}

// Looks each placeholder up through Find. With tab = 2 and i = 0, "Tab{tab}Cell{i}" becomes
// "Tab2Cell0". A failure lists the names in scope.
std::string LayoutScope::Fill(const JsonNode& text, std::string_view nodeName) const {
    const std::string raw = text.String();
    std::string out, problem;
    if (!util::FillPlaceholders(raw, [this](std::string_view name) { return Find(name); }, out, problem))
        text.Fail("node \"" + std::string(nodeName) + "\": " + problem + " (placeholders here: " + Names() + ")");
    return out;
}

namespace layout_repeat {

namespace {

std::string NodeSays(std::string_view nodeName, std::string_view problem) {
    return "repeat of node \"" + std::string(nodeName) + "\": " + std::string(problem);
}

// Accepts a name only if it is well formed and not yet in scope: an inner repeat cannot shadow an
// outer placeholder, it has to choose another name.
std::string PlaceholderName(const JsonNode& where, std::string_view name, const LayoutScope& outer,
                            std::string_view nodeName) {
    if (!util::IsPlaceholderName(name)) where.Fail(NodeSays(nodeName, "placeholder \"" + std::string(name) +
                                               "\" must be lower-case letters, digits and _, starting with a letter"));
    if (outer.Find(name)) where.Fail(NodeSays(nodeName, "placeholder {" + std::string(name) + "} is already given (by this repeat's index or an outer repeat)"));
    return std::string(name);
}

// Scopes hold text only, so the number 3 is stored as "3".
std::string EachValue(const JsonNode& value, std::string_view nodeName) {
    if (value.IsString()) return value.String();
    if (value.IsNumber()) return std::to_string(value.Integer());
    value.Fail(NodeSays(nodeName, "a placeholder value is a text or a whole number"));
}

}  // namespace

std::vector<LayoutCopy> Read(const JsonNode& repeat, const LayoutScope& outer, std::string_view nodeName) {
    repeat.ExpectOnly({"count", "index", "from", "each", "step", "columns", "positions"});
    std::vector<JsonNode> each;
    if (auto v = repeat.Find("each")) each = v->Elements();
    // Without count, the length of each decides. It stays 0 when each is absent or empty, and the
    // branches below then refuse the repeat.
    int count = static_cast<int>(each.size());
    if (auto v = repeat.Find("count")) {
        count = v->Integer();
        if (count < 1 || count > kMostCopies)
            v->Fail(NodeSays(nodeName, "count must lie between 1 and " + std::to_string(kMostCopies)));
        // Given both, the two must agree: count 3 with two entries in each fails. An empty each
        // beside a count is treated as if it were absent.
        if (!each.empty() && static_cast<int>(each.size()) != count)
            v->Fail(NodeSays(nodeName, "count is " + std::to_string(count) + " but each has " +
                                           std::to_string(each.size()) + " entries"));
    } else if (each.empty()) {
        repeat.Fail(NodeSays(nodeName, "give count or each"));
    } else if (count > kMostCopies) {
        repeat.Fail(NodeSays(nodeName, "each has more than " + std::to_string(kMostCopies) + " entries"));
    }

    const std::string index = PlaceholderName(repeat, repeat.Find("index") ? repeat.At("index").String() : "i",
                                              outer, nodeName);
    int from = 0;
    if (auto v = repeat.Find("from")) {
        // With from and count both at their limit of 256, the highest copy number is 256 + 255 =
        // 511.
        from = v->Integer();
        if (from < 0 || from > kMostCopies) v->Fail(NodeSays(nodeName, "from must lie between 0 and " + std::to_string(kMostCopies)));
    }
    glm::vec2 step{0.0f};
    if (auto v = repeat.Find("step")) step = v->Vec2();
    int columns = 0;
    if (auto v = repeat.Find("columns")) {
        columns = v->Integer();
        if (columns < 1) v->Fail(NodeSays(nodeName, "columns must be at least 1"));
        // The grid is laid out by multiplying step, so columns alone would leave every copy in one
        // place.
        if (!repeat.Find("step")) v->Fail(NodeSays(nodeName, "columns need a step"));
    }
    std::vector<glm::vec2> positions;
    if (auto v = repeat.Find("positions")) {
        if (repeat.Find("step")) v->Fail(NodeSays(nodeName, "give either step or positions"));
        for (const JsonNode& p : v->Elements()) positions.push_back(p.Vec2());
        // As count is at least 1 here, an empty list fails too. Below, a non-empty list therefore
        // means that positions was given.
        if (static_cast<int>(positions.size()) != count)
            v->Fail(NodeSays(nodeName, "positions has " + std::to_string(positions.size()) + " entries for " +
                                           std::to_string(count) + " copies"));
    }

    std::vector<LayoutCopy> copies(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        LayoutCopy& copy = copies[static_cast<std::size_t>(k)];
        copy.scope = outer;
        // The index goes in before the members of each, so that a member with the same name as the
        // index is refused.
        copy.scope.Set(index, std::to_string(from + k));
        if (!each.empty()) {
            const JsonNode& entry = each[static_cast<std::size_t>(k)];
            for (const auto& [name, value] : entry.Members()) {
                // Checked against the copy's own growing scope, which holds the outer names, the
                // index and the members already taken.
                const std::string taken = PlaceholderName(value, name, copy.scope, nodeName);
                copy.scope.Set(taken, EachValue(value, nodeName));
            }
        }
        // The grid fills row by row. With step [100, -50] and 3 columns, copy 4 is in column 1 and
        // row 1 and moves by [100, -50]; without columns it moves by [400, -200]. With positions
        // the step is zero, and so is the offset.
        copy.offset = columns > 0 ? glm::vec2(step.x * static_cast<float>(k % columns), step.y * static_cast<float>(k / columns))
                                  : step * static_cast<float>(k);
        if (!positions.empty()) copy.position = positions[static_cast<std::size_t>(k)];
    }
    return copies;
}

}  // namespace layout_repeat
