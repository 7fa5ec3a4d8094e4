#pragma once
// A read-only view of one value of a designer data file that knows where it is: the file name
// and the field path ("levels[3].MapType"). Every accessor checks the value's type and throws a
// ContentError naming the file, the path and the problem. Members whose name starts with "_"
// are designer notes: they are skipped by Members() and accepted by ExpectOnly().
#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content_detail {

class JsonNode {
public:
    // `file` must outlive the node and every node derived from it.
    JsonNode(const nlohmann::json& value, std::string_view file, std::string path = {});

    std::string_view File() const { return file_; }
    const std::string& Path() const { return path_; }

    // --- objects ---
    // The member `key`; "missing required field" when absent.
    JsonNode At(std::string_view key) const;
    std::optional<JsonNode> Find(std::string_view key) const;
    // Fails on the first member that is neither listed nor a designer note.
    void ExpectOnly(const std::vector<std::string_view>& keys) const;
    // Every member but the designer notes, in file order.
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    // --- arrays ---
    std::vector<JsonNode> Elements() const;

    // --- scalars ---
    bool IsString() const { return value_->is_string(); }
    bool IsNumber() const { return value_->is_number(); }
    // Every text of the designer data is at most kLongestText bytes: room for any caption or
    // address, while a runaway text stops the start instead of slowing every frame.
    static constexpr std::size_t kLongestText = 4096;
    std::string String() const;
    std::string NonEmptyString() const;
    // Lower-case letters, digits and "_", starting with a letter ("candy_cane").
    std::string Identifier() const;
    bool Boolean() const;
    int32_t Integer() const;
    // Every number of the designer data, in world units, seconds, degrees or factors, lies
    // within +-kLargestNumber; readers narrow the range further where the game needs it.
    static constexpr double kLargestNumber = 10000.0;
    float Number() const;
    float PositiveNumber() const;
    // [x, y] and [x, y, z]; the Positive forms require every component above 0.
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    glm::vec2 PositiveVec2() const;
    glm::vec3 PositiveVec3() const;
    // "#RRGGBB" or "#RRGGBBAA"; alpha is 1 when left out.
    glm::vec4 Color() const;

    // The value paired with this string in `choices`; otherwise fails with
    // `unknown <what> "<text>" (expected one of ...)`.
    template <typename Value, std::size_t N>
    Value OneOf(std::string_view what, const std::array<std::pair<std::string_view, Value>, N>& choices) const {
        const std::string text = String();
        std::vector<std::string_view> names;
        for (const auto& [name, value] : choices) {
            if (name == text) return value;
            names.push_back(name);
        }
        FailUnknown(what, text, names);
    }

    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailUnknown(std::string_view what, std::string_view text,
                                  const std::vector<std::string_view>& expected) const;

private:
    JsonNode Child(std::string_view key, const nlohmann::json& value) const;
    void Expect(bool ok, std::string_view what) const;
    std::vector<float> Numbers(std::size_t count, std::string_view shape) const;

    const nlohmann::json* value_;
    std::string_view file_;
    std::string path_;
};

}  // namespace content_detail
