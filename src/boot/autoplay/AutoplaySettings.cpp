/*
 * Reads the pilot's tuning from its JSON file and checks each value as it is taken. `Load` first
 * checks the key names, then fetches each setting through the helper that fits its kind: an
 * ordered range, a chance or a positive number.
 */
#include "boot/autoplay/AutoplaySettings.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

using content_detail::JsonNode;

namespace {
constexpr const char* kAutoplayFile = "autoplay.json";

void readRange(const JsonNode& node, float& low, float& high) {
    const glm::vec2 range = node.Vec2();
    // Equal ends pass, as in [0.5, 0.5], while [0.6, 0.3] is refused. Testing only the lower end
    // against 0 is enough, as the upper may not be below it.
    if (range.x < 0.0f || range.y < range.x) node.Fail("must be [min, max] with 0 <= min <= max");
    low = range.x;
    high = range.y;
}

float readChance(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f || value > 1.0f) node.Fail("must be between 0 and 1");
    return value;
}
}  // namespace

AutoplaySettings AutoplaySettings::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kAutoplayFile);
    const JsonNode root(json, kAutoplayFile);
    // `screens` is accepted as a key but not read here.
    root.ExpectOnly({"reactionSeconds", "misreadChancePerWrongTile", "maxMisreadChance", "recheckSeconds",
                     "arriveRadius", "approachOffset", "screens"});
    AutoplaySettings s;
    readRange(root.At("reactionSeconds"), s.reactionMin, s.reactionMax);
    s.misreadChancePerWrongTile = readChance(root.At("misreadChancePerWrongTile"));
    s.maxMisreadChance = readChance(root.At("maxMisreadChance"));
    readRange(root.At("recheckSeconds"), s.recheckMin, s.recheckMax);
    s.arriveRadius = root.At("arriveRadius").PositiveNumber();
    s.approachOffset = root.At("approachOffset").PositiveNumber();
    return s;
}
