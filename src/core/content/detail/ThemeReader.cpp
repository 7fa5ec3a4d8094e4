/*
 * Reads the themes in list order and checks what a single field cannot show: theme names are
 * unique, each backdrop exists in the given map, and no picture repeats within a theme. ReadThemes
 * reads a theme's name before its stickers, because ReadSticker builds default material names from
 * it. The backdrops must therefore be loaded before the themes. Failures are put on the node at
 * fault, so the message leads to the right place in the data.
 */
#include "core/content/detail/ThemeReader.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace content_detail {

namespace {

// A round shows one sticker; with a single one its dropping tiles simply show none.
constexpr std::size_t kMinStickers = 1;

// A sticker's backing material is named "<theme>/<picture>" unless the data names it.
Sticker ReadSticker(const JsonNode& node, const std::string& themeName) {
    node.ExpectOnly({"Material", "Sprite"});
    Sticker sticker;
    // Read before the material, whose default name needs it.
    sticker.Sprite.picture = node.At("Sprite").Identifier();
    const JsonNode material = node.At("Material");
    material.ExpectOnly({"name", "color", "texture"});
    const auto name = material.Find("name");
    // Theme "Ice" with picture "star" gives "Ice/star". A name given in the data is used as it
    // stands, without the theme in front.
    sticker.Material.name = name ? name->NonEmptyString() : themeName + "/" + sticker.Sprite.picture;
    sticker.Material.color = material.At("color").Color();
    // The texture may be left out, in which case the material keeps its default; the color is read
    // with At, not Find.
    if (const auto texture = material.Find("texture")) sticker.Material.texture = texture->Identifier();
    return sticker;
}

std::vector<Sticker> ReadStickers(const JsonNode& node, const std::string& themeName) {
    const auto elements = node.Elements();
    if (elements.size() < kMinStickers) {
        node.Fail(fmt::format("a theme needs at least {} sticker (every round shows one), has {}", kMinStickers,
                              elements.size()));
    }
    std::vector<Sticker> stickers;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Sticker sticker = ReadSticker(elements[i], themeName);
        // One sticker is pushed per element, so stickers[j] came from elements[j] and its path
        // names the earlier use. The list is local to one theme, so two themes may share a
        // picture.
        for (std::size_t j = 0; j < stickers.size(); ++j) {
            if (stickers[j].Sprite == sticker.Sprite) {
                elements[i].At("Sprite").Fail(fmt::format("picture \"{}\" is already used by {}", sticker.Sprite.picture,
                                                          elements[j].Path()));
            }
        }
        stickers.push_back(std::move(sticker));
    }
    return stickers;
}

// Only used for the unknown-backdrop message: backdrops a and b give "a, b", in the map's order,
// and an empty map gives "none".
std::string DefinedNames(const BackdropMap& backdrops) {
    std::string names;
    for (const auto& [name, backdrop] : backdrops) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

}  // namespace

std::vector<ThemeConfig> ReadThemes(const JsonNode& root, const BackdropMap& backdrops) {
    root.ExpectOnly({"themes"});
    std::vector<ThemeConfig> themes;
    const JsonNode list = root.At("themes");
    for (const JsonNode& node : list.Elements()) {
        node.ExpectOnly({"Name", "Background", "FogColor", "Stickers"});
        ThemeConfig theme;
        const JsonNode nameNode = node.At("Name");
        theme.Name = nameNode.NonEmptyString();
        // The theme is pushed only at the end of the loop body, so it is compared with the earlier
        // ones and never with itself.
        for (const ThemeConfig& other : themes) {
            if (other.Name == theme.Name) nameNode.Fail(fmt::format("theme \"{}\" is defined twice", theme.Name));
        }
        const JsonNode background = node.At("Background");
        theme.Background = background.String();
        if (!backdrops.contains(theme.Background)) {
            background.Fail(fmt::format("unknown backdrop \"{}\" (backdrops.json defines {})", theme.Background,
                                        DefinedNames(backdrops)));
        }
        theme.FogColor = node.At("FogColor").Color();
        theme.Stickers = ReadStickers(node.At("Stickers"), theme.Name);
        themes.push_back(std::move(theme));
    }
    // Checked after the loop, since an empty list simply runs it zero times.
    if (themes.empty()) list.Fail("the list is empty (at least one theme is needed)");
    return themes;
}

}  // namespace content_detail
