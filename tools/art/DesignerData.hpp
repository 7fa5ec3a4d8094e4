#pragma once
// The parts of the game's data files the generator needs: the stickers of each theme with
// their backings, and the skin shop's icons with the looks they show. The game checks these
// files fully when it loads them; here a malformed file stops with the reader's message.
#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "SkinIcon.hpp"

struct ThemeSticker {
    std::string sprite;
    glm::vec4 backing{1.0f};
};

struct ThemeStickers {
    std::string name;
    std::vector<ThemeSticker> stickers;
};

struct ShopIcon {
    std::string name;
    FigureLook look;
};

std::vector<ThemeStickers> LoadThemeStickers(const std::filesystem::path& themesFile);
std::vector<ShopIcon> LoadShopIcons(const std::filesystem::path& skinsFile);
