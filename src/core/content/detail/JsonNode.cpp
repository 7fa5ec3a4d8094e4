/*
 * Implements checked access to parsed JSON, with each failure reported by file and field path.
 * Navigation through At, Find, Members and Elements creates child nodes whose path extends the
 * parent's, and the scalar readers test type first and range second. Composite readers build on
 * the simpler ones, so vectors inherit the limits of Number and identifiers those of String. All
 * failures end in Fail, which throws, so code after a check can rely on it.
 */
#include "core/content/detail/JsonNode.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <limits>

#include "core/content/ContentError.hpp"
#include "util/ShownText.hpp"

namespace content_detail {

namespace {

// The empty test comes first because front() must not be called on an empty key.
bool IsNote(std::string_view key) { return !key.empty() && key.front() == '_'; }

// Data quoted in a message is cut to this many bytes.
constexpr std::size_t kShownValueBytes = 80;

std::string Shown(std::string_view text) { return util::ShownText(text, kShownValueBytes); }

// How a value reads in a message: `string "fast"`, `number 2.5`, `an array`.
std::string Describe(const nlohmann::json& value) {
    // Containers are only named, since dumping them could flood the message, and strings are cut
    // short. What remains, such as booleans and numbers, is brief enough to print whole.
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    if (value.is_null()) return "null";
    if (value.is_string()) return fmt::format("string \"{}\"", Shown(value.get_ref<const std::string&>()));
    return fmt::format("{} {}", value.type_name(), value.dump());
}

// Returns -1 for a character that is not a hex digit; Color tests for this before doing arithmetic
// with the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Keeps a pointer to the value and a view of the file name, not copies, so the parsed document
// must also outlive the node and its children. The path is owned.
JsonNode::JsonNode(const nlohmann::json& value, std::string_view file, std::string path)
    : value_(&value), file_(file), path_(std::move(path)) {}

JsonNode JsonNode::Child(std::string_view key, const nlohmann::json& value) const {
    const std::string shownKey = Shown(key);
    // Under "levels[3]" the key "MapType" gives "levels[3].MapType"; at the root the key stands
    // alone, without a leading dot. A long key is shortened in the path only.
    return JsonNode(value, file_, path_.empty() ? shownKey : path_ + "." + shownKey);
}

void JsonNode::Expect(bool ok, std::string_view what) const {
    if (!ok) Fail(fmt::format("expected {}, found {}", what, Describe(*value_)));
}

void JsonNode::Fail(std::string_view problem) const {
    // The root has an empty path, so its errors name just the file.
    if (path_.empty()) throw ContentError(file_, problem);
    throw ContentError(file_, path_, problem);
}

void JsonNode::FailUnknown(std::string_view what, std::string_view text,
                           const std::vector<std::string_view>& expected) const {
    Fail(fmt::format("unknown {} \"{}\" (expected one of {})", what, Shown(text), fmt::join(expected, ", ")));
}

// --- objects ---

JsonNode JsonNode::At(std::string_view key) const {
    if (auto child = Find(key)) return *child;
    // There is no value for a missing member, so the parent's own stands in. Fail uses only the
    // file and path, and the path then names the absent field.
    Child(key, *value_).Fail("missing required field");
}

// Empty means the key is absent. A member set to null counts as present and fails later in
// whichever typed reader is applied to it.
std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
    Expect(value_->is_object(), "an object");
    const auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return Child(key, *it);
}

// Catches misspelt optional fields, which would otherwise be silently replaced by defaults. It
// does not demand that the listed keys exist; At does that.
void JsonNode::ExpectOnly(const std::vector<std::string_view>& keys) const {
    Expect(value_->is_object(), "an object");
    for (const auto& [key, value] : value_->items()) {
        if (IsNote(key)) continue;
        bool known = false;
        for (const auto expected : keys) known = known || expected == key;
        if (!known) Child(key, value).Fail(fmt::format("unknown field (expected one of {})", fmt::join(keys, ", ")));
    }
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    Expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, JsonNode>> members;
    for (const auto& [key, value] : value_->items()) {
        if (!IsNote(key)) members.emplace_back(key, Child(key, value));
    }
    return members;
}

// --- arrays ---

std::vector<JsonNode> JsonNode::Elements() const {
    Expect(value_->is_array(), "an array");
    std::vector<JsonNode> elements;
    elements.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        // The index joins the path without a dot, so element 3 of "levels" becomes "levels[3]".
        elements.emplace_back((*value_)[i], file_, fmt::format("{}[{}]", path_, i));
    }
    return elements;
}

// --- scalars ---

std::string JsonNode::String() const {
    Expect(value_->is_string(), "a string");
    const std::string& text = value_->get_ref<const std::string&>();
    // Counts bytes, not characters, so accented text reaches the limit sooner. Exactly 4096 bytes
    // still pass.
    if (text.size() > kLongestText)
        Fail(fmt::format("a text of {} bytes is too long (texts in designer data are at most {} bytes)", text.size(),
                         kLongestText));
    return text;
}

std::string JsonNode::NonEmptyString() const {
    std::string text = String();
    if (text.empty()) Fail("must not be empty");
    return text;
}

// The first character is tested apart because digits and "_" are allowed only after it:
// "candy_cane" passes, while "2fast", "Candy" and an empty text fail.
std::string JsonNode::Identifier() const {
    std::string text = String();
    bool ok = !text.empty() && text.front() >= 'a' && text.front() <= 'z';
    for (const char c : text) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!ok) {
        Fail(fmt::format("\"{}\" is not a lower-case identifier (letters a-z, digits and _, starting with a letter)",
                         Shown(text)));
    }
    return text;
}

bool JsonNode::Boolean() const {
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

int32_t JsonNode::Integer() const {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    Expect(value_->is_number_integer(), "an integer");
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared as unsigned, since one above the signed 64-bit range would wrap
    // if read as int64_t and could slip past the check.
    if (value_->is_number_unsigned()) {
        const auto value = value_->get<uint64_t>();
        if (value > static_cast<uint64_t>(kMax)) Fail(fmt::format("{} is too large for an integer", value));
        return static_cast<int32_t>(value);
    }
    const auto value = value_->get<int64_t>();
    if (value < kMin || value > kMax) Fail(fmt::format("{} does not fit in an integer", value));
    return static_cast<int32_t>(value);
}

float JsonNode::Number() const {
    Expect(value_->is_number(), "a number");
    const auto value = value_->get<double>();
    // Tested as a double, before narrowing to float. The limit is inclusive, so 10000 and -10000
    // pass.
    if (!std::isfinite(value) || std::abs(value) > kLargestNumber) {
        Fail(fmt::format("{} is out of range (numbers in designer data lie between -{} and {})", value_->dump(),
                         kLargestNumber, kLargestNumber));
    }
    return static_cast<float>(value);
}

float JsonNode::PositiveNumber() const {
    const float value = Number();
    // Tested after narrowing, so a positive number too small for a float, such as 1e-60, has
    // become 0 and is refused.
    if (!(value > 0.0f)) Fail(fmt::format("must be greater than 0, got {}", value));
    return value;
}

// Guarantees exactly `count` values, which lets the vector readers index the result without
// checking. A bad element is reported under its own index, such as "size[1]".
std::vector<float> JsonNode::Numbers(std::size_t count, std::string_view shape) const {
    const std::string what = fmt::format("{} numbers {}", count, shape);
    Expect(value_->is_array(), what);
    if (value_->size() != count) Fail(fmt::format("expected {}, found {} values", what, value_->size()));
    std::vector<float> numbers;
    for (const auto& element : Elements()) numbers.push_back(element.Number());
    return numbers;
}

glm::vec2 JsonNode::Vec2() const {
    const auto n = Numbers(2, "[x, y]");
    return {n[0], n[1]};
}

glm::vec3 JsonNode::Vec3() const {
    const auto n = Numbers(3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

glm::vec2 JsonNode::PositiveVec2() const {
    const glm::vec2 v = Vec2();
    // Reported on the vector as a whole, with all components shown, rather than on the offending
    // element.
    if (!(v.x > 0.0f && v.y > 0.0f)) Fail(fmt::format("every size must be greater than 0, got [{}, {}]", v.x, v.y));
    return v;
}

glm::vec3 JsonNode::PositiveVec3() const {
    const glm::vec3 v = Vec3();
    if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) {
        Fail(fmt::format("every size must be greater than 0, got [{}, {}, {}]", v.x, v.y, v.z));
    }
    return v;
}

glm::vec4 JsonNode::Color() const {
    Expect(value_->is_string(), "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    const auto text = value_->get<std::string>();
    bool ok = (text.size() == 7 || text.size() == 9) && text.front() == '#';
    // Stops at the first bad digit, and does not run at all when the length or the "#" is wrong.
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = HexDigit(text[i]) >= 0;
    if (!ok) Fail(fmt::format("\"{}\" is not a colour (expected \"#RRGGBB\" or \"#RRGGBBAA\")", Shown(text)));
    glm::vec4 color{1.0f};
    // Each channel takes two digits: in "#FF8000" they are 255, 128 and 0, giving 1, about 0.502
    // and 0. Channel 3 would start at index 7, past the end of the short form, so alpha keeps its
    // initial 1.
    for (std::size_t channel = 0; 1 + 2 * channel < text.size(); ++channel) {
        const int byte = HexDigit(text[1 + 2 * channel]) * 16 + HexDigit(text[2 + 2 * channel]);
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

}  // namespace content_detail
