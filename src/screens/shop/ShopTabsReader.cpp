/*
 * Builds the shop's tabs from two content files, checking each value as it is read. The skin list
 * comes first, because the ids in shop.json are looked up in it. The code after a failed check
 * counts on Fail throwing and not returning.
 */
#include "screens/shop/ShopTabsReader.hpp"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "core/content/detail/SkinReader.hpp"

using content_detail::JsonNode;

namespace {

constexpr std::string_view kShopFile = "shop.json";
constexpr std::string_view kShopSkinsFile = "skins.json";

// The result points into entries, so that vector must stay alive and unchanged while it is used.
const SkinConfig* FindEntry(const std::vector<SkinConfig>& entries, int32_t id) {
    for (const SkinConfig& entry : entries)
        if (static_cast<int32_t>(entry.ID) == id) return &entry;
    return nullptr;
}

}  // namespace

std::vector<ShopTabConfig> ShopTabsReader::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json skinsJson = content_detail::ReadJsonFile(contentDir, kShopSkinsFile);
    const std::vector<SkinConfig> entries = content_detail::ReadSkins(JsonNode(skinsJson, kShopSkinsFile)).shop;

    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kShopFile);
    const JsonNode top(json, kShopFile);
    top.ExpectOnly({"tabs"});
    const JsonNode tabsNode = top.At("tabs");
    const std::vector<JsonNode> tabNodes = tabsNode.Elements();
    if (tabNodes.empty()) tabsNode.Fail("the shop needs at least one tab");

    // Holds, per skin id, the path where it was first listed. It spans all tabs, so a skin
    // repeated in another tab is refused too.
    std::array<std::optional<std::string>, kSkinCount> listedAt;
    std::vector<ShopTabConfig> tabs;
    for (const JsonNode& tabNode : tabNodes) {
        tabNode.ExpectOnly({"price", "skins"});
        ShopTabConfig tab;
        const JsonNode price = tabNode.At("price");
        tab.price = price.Integer();
        if (tab.price < 1 || tab.price > kMaxPrice) price.Fail(fmt::format("the price must lie between 1 and {}", kMaxPrice));
        const JsonNode skins = tabNode.At("skins");
        const std::vector<JsonNode> skinNodes = skins.Elements();
        if (skinNodes.empty()) skins.Fail("a tab needs at least one skin");
        for (const JsonNode& skinNode : skinNodes) {
            const int32_t id = skinNode.Integer();
            const SkinConfig* entry = FindEntry(entries, id);
            if (!entry) skinNode.Fail(fmt::format("skin {} is not in the shop list of {}", id, kShopSkinsFile));
            // The id has matched an entry by now, so its being below kSkinCount rests on the
            // entries ReadSkins returned.
            auto& first = listedAt[static_cast<std::size_t>(id)];
            if (first) skinNode.Fail(fmt::format("skin {} is already listed at {}", id, *first));
            first = skinNode.Path();
            // The entry is copied, since the entries list ends with this call.
            tab.skins.push_back(*entry);
        }
        tabs.push_back(std::move(tab));
    }
    return tabs;
}
