#pragma once
// Reads skins.json: {"shop": [{"ID", "Icon"}, ...], "playerLooks": [one per skin, each with
// "skin"], "botLooks": [...]}.
#include <array>
#include <vector>

#include "core/SKIN.hpp"
#include "core/content/CharacterLook.hpp"
#include "core/content/SkinConfig.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

struct SkinsFile {
    std::vector<SkinConfig> shop;
    // Indexed by SKIN value.
    std::array<CharacterLook, kSkinCount> playerLooks;
    std::vector<CharacterLook> botLooks;
};

SkinsFile ReadSkins(const JsonNode& root);

}  // namespace content_detail
