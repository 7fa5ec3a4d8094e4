#pragma once
// Reads skins.json: {"shop": [{"ID", "Icon"}, ...], "playerLooks": [one per skin, each with
// "skin"], "botLooks": [...]}.
#include <array>
#include <vector>

#include "app/SKIN.hpp"
#include "app/content/CharacterLook.hpp"
#include "app/content/SkinConfig.hpp"
#include "app/content/detail/JsonNode.hpp"

namespace content_detail {

struct SkinsFile {
    std::vector<SkinConfig> shop;
    // Indexed by SKIN value.
    std::array<CharacterLook, kSkinCount> playerLooks;
    std::vector<CharacterLook> botLooks;
};

SkinsFile ReadSkins(const JsonNode& root);

}  // namespace content_detail
