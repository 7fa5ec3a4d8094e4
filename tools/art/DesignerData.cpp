/*
 * Reads the theme and skin files into plain structs, keeping the order of the entries in each
 * file. Both loaders go through Read for the parsing and Colour for each colour text. Errors leave
 * as std::runtime_error with the file's name in front, whichever step found them.
 */
#include "DesignerData.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <stdexcept>

#include "ColourText.hpp"

namespace {

using nlohmann::json;

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.filename().string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

// Gives the colour as written, in straight alpha, and quotes the offending JSON in the error.
glm::vec4 Colour(const json& node, const std::string& file) {
    glm::vec4 colour(1.0f);
    if (!node.is_string() || !ParseColour(node.get<std::string>(), colour)) {
        throw std::runtime_error(fmt::format("{}: {} is not a colour", file, node.dump()));
    }
    return colour;
}

}  // namespace

std::vector<ThemeStickers> LoadThemeStickers(const std::filesystem::path& themesFile) {
    const std::string file = themesFile.filename().string();
    const json root = Read(themesFile);
    std::vector<ThemeStickers> themes;
    // Catches missing keys and wrong types from the JSON library. The runtime_error from Colour is
    // not a json::exception, so it passes through with its own message.
    try {
        for (const json& node : root.at("themes")) {
            ThemeStickers theme{node.at("Name").get<std::string>(), {}};
            for (const json& sticker : node.at("Stickers")) {
                theme.stickers.push_back({sticker.at("Sprite").get<std::string>(), Colour(sticker.at("Material").at("color"), file)});
            }
            themes.push_back(theme);
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    return themes;
}

std::vector<ShopIcon> LoadShopIcons(const std::filesystem::path& skinsFile) {
    const std::string file = skinsFile.filename().string();
    const json root = Read(skinsFile);
    std::vector<ShopIcon> icons;
    try {
        std::map<int, FigureLook> looks;
        for (const json& node : root.at("playerLooks")) {
            FigureLook look;
            look.body = Colour(node.at("body"), file);
            look.head = Colour(node.at("head"), file);
            look.limbs = Colour(node.at("limbs"), file);
            // The accessory is optional; without it the look keeps the defaults of FigureLook.
            if (node.contains("accessory")) {
                look.accessory = node.at("accessory").at("kind").get<std::string>();
                look.accessoryColour = Colour(node.at("accessory").at("color"), file);
            }
            // A skin listed twice keeps its last look.
            looks[node.at("skin").get<int>()] = look;
        }
        // The looks are gathered before this loop, so the order of the two sections in the file
        // does not matter.
        for (const json& entry : root.at("shop")) {
            const int skin = entry.at("ID").get<int>();
            // Checked first because looks[skin] would otherwise quietly create a default look.
            if (!looks.count(skin)) throw std::runtime_error(fmt::format("{}: skin {} has no player look", file, skin));
            icons.push_back({entry.at("Icon").get<std::string>(), looks[skin]});
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    return icons;
}
