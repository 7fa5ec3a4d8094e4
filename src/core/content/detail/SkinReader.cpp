/*
 * Builds a SkinsFile from the JSON root: the shop first, then the player looks, then the bot
 * looks. The shop and the player looks each keep their own table of skins seen, so a skin may
 * stand in both but not twice in either. The shop may leave skins out, whereas the player looks
 * must cover every skin value.
 */
#include "core/content/detail/SkinReader.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/content/detail/LookReader.hpp"

namespace content_detail {

namespace {

// A skin value 0 .. kSkinCount - 1, listed at most once: `seen` holds where each value was
// first listed.
SKIN ReadSkinId(const JsonNode& node, std::array<std::optional<std::string>, kSkinCount>& seen) {
    const int32_t value = node.Integer();
    // Both checks rely on Fail not returning, because value is used as an index right after this
    // one.
    if (value < 0 || value >= kSkinCount) {
        node.Fail(fmt::format("skin {} is outside 0..{}", value, kSkinCount - 1));
    }
    auto& first = seen[static_cast<std::size_t>(value)];
    if (first) node.Fail(fmt::format("skin {} is already listed at {}", value, *first));
    // The path is kept, not just a flag, so that a later duplicate can say where the skin was
    // first listed.
    first = node.Path();
    return static_cast<SKIN>(value);
}

std::vector<SkinConfig> ReadShop(const JsonNode& list) {
    std::array<std::optional<std::string>, kSkinCount> seen;
    std::vector<SkinConfig> shop;
    for (const JsonNode& node : list.Elements()) {
        node.ExpectOnly({"ID", "Icon"});
        SkinConfig entry;
        entry.ID = ReadSkinId(node.At("ID"), seen);
        entry.Icon.picture = node.At("Icon").Identifier();
        shop.push_back(std::move(entry));
    }
    return shop;
}

std::array<CharacterLook, kSkinCount> ReadPlayerLooks(const JsonNode& list) {
    std::array<std::optional<std::string>, kSkinCount> seen;
    std::array<CharacterLook, kSkinCount> looks;
    for (const JsonNode& node : list.Elements()) {
        CharacterLook look = ReadLook(node, {"skin"});
        const SKIN skin = ReadSkinId(node.At("skin"), seen);
        // Stored by skin value, not by list position: the entry with skin 1 goes to looks[1]
        // wherever it stands in the list.
        looks[static_cast<std::size_t>(skin)] = std::move(look);
    }
    // Without this pass a skin left out of the list would silently get a default-constructed look.
    // The failure is put on the list, as there is no entry to point at.
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (!seen[static_cast<std::size_t>(skin)]) list.Fail(fmt::format("no look for skin {}", skin));
    }
    return looks;
}

}  // namespace

SkinsFile ReadSkins(const JsonNode& root) {
    root.ExpectOnly({"shop", "playerLooks", "botLooks"});
    SkinsFile skins;
    skins.shop = ReadShop(root.At("shop"));
    skins.playerLooks = ReadPlayerLooks(root.At("playerLooks"));
    const JsonNode botLooks = root.At("botLooks");
    for (const JsonNode& node : botLooks.Elements()) skins.botLooks.push_back(ReadLook(node));
    if (skins.botLooks.empty()) botLooks.Fail("the list is empty (at least one bot look is needed)");
    return skins;
}

}  // namespace content_detail
