/*
 * Reads a character's name, colours and optional accessory, for any data that embeds such a look.
 * Callers whose object holds further fields pass those keys in, so a single unknown-field check
 * covers the whole object.
 */
#include "core/content/detail/LookReader.hpp"

#include <array>
#include <utility>
#include <vector>

namespace content_detail {

namespace {

constexpr std::array<std::pair<std::string_view, ACCESSORY>, 5> kAccessories{{
    {"hat", ACCESSORY::HAT},
    {"cape", ACCESSORY::CAPE},
    {"horns", ACCESSORY::HORNS},
    {"ears", ACCESSORY::EARS},
    {"visor", ACCESSORY::VISOR},
}};

Accessory ReadAccessory(const JsonNode& node) {
    node.ExpectOnly({"kind", "color"});
    Accessory accessory;
    accessory.kind = node.At("kind").OneOf("accessory", kAccessories);
    accessory.color = node.At("color").Color();
    return accessory;
}

}  // namespace

CharacterLook ReadLook(const JsonNode& node, std::initializer_list<std::string_view> extraKeys) {
    std::vector<std::string_view> keys{"name", "body", "head", "limbs", "accessory"};
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    // Extra keys are merely permitted here, not read or required; the caller has to fetch them
    // from the same node.
    node.ExpectOnly(keys);
    CharacterLook look;
    look.name = node.At("name").NonEmptyString();
    look.body = node.At("body").Color();
    look.head = node.At("head").Color();
    look.limbs = node.At("limbs").Color();
    // Without this member the look keeps its default accessory; when present, both kind and colour
    // are mandatory.
    if (const auto accessory = node.Find("accessory")) look.accessory = ReadAccessory(*accessory);
    return look;
}

}  // namespace content_detail
