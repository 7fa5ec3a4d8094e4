/*
 * Fills one Content record step by step from a data folder, parsing each JSON file and handing its
 * root node to the reader for that kind of data. Earlier results feed later steps: the backdrops
 * go to the theme reader, then the themes and arenas to the level reader. The record is a local
 * returned only at the end, so an exception from a step leaves the caller without a half-filled
 * one.
 */
#include "core/content/ContentLoader.hpp"

#include <string_view>
#include <utility>

#include "core/content/detail/ArenaReader.hpp"
#include "core/content/detail/BackdropReader.hpp"
#include "core/content/detail/GameReader.hpp"
#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "core/content/detail/LevelReader.hpp"
#include "core/content/detail/PictureFile.hpp"
#include "core/content/detail/SkinReader.hpp"
#include "core/content/detail/ThemeReader.hpp"

namespace {

constexpr std::string_view kGameFile = "game.json";
constexpr std::string_view kBackdropsFile = "backdrops.json";
constexpr std::string_view kThemesFile = "themes.json";
constexpr std::string_view kArenasFile = "arenas.json";
constexpr std::string_view kLevelsFile = "levels.json";
constexpr std::string_view kSkinsFile = "skins.json";

}  // namespace

// Files are read in dependency order: themes name backdrops, levels name themes and arenas.
Content ContentLoader::Load(const std::filesystem::path& dir) {
    using namespace content_detail;
    Content content;

    const auto game = ReadJsonFile(dir, kGameFile);
    auto gameFile = ReadGameFile(JsonNode(game, kGameFile));
    content.game = gameFile.game;
    content.gameSetting = std::move(gameFile.setting);

    const auto backdrops = ReadJsonFile(dir, kBackdropsFile);
    content.backdrops = ReadBackdrops(JsonNode(backdrops, kBackdropsFile));

    const auto themes = ReadJsonFile(dir, kThemesFile);
    content.themes = ReadThemes(JsonNode(themes, kThemesFile), content.backdrops);

    const auto arenas = ReadJsonFile(dir, kArenasFile);
    content.arenas = ReadArenas(JsonNode(arenas, kArenasFile));

    const auto levels = ReadJsonFile(dir, kLevelsFile);
    // Needs the finished themes and arenas: a level carries a copy of its theme, and its bot count
    // is bounded by its arena.
    content.levels = ReadLevels(JsonNode(levels, kLevelsFile), content.themes, content.arenas);

    const auto skins = ReadJsonFile(dir, kSkinsFile);
    auto skinsFile = ReadSkins(JsonNode(skins, kSkinsFile));
    // The shop shows every skin's icon: each must be a usable picture.
    for (const JsonNode& entry : JsonNode(skins, kSkinsFile).At("shop").Elements())
        RequirePicture(entry.At("Icon"), entry.At("Icon").String(), dir);
    // Moved out only after the icon check above has passed; skinsFile is not used again.
    content.skins = std::move(skinsFile.shop);
    content.playerLooks = std::move(skinsFile.playerLooks);
    content.botLooks = std::move(skinsFile.botLooks);
    // Depends on nothing loaded above; it reads its own file from the same folder.
    content.rewards = RewardRules::Load(dir);
    return content;
}
