/*
 * Checks the content loader from both sides: the shipped data must load and obey the design rules,
 * and damaged data must be refused with a precise message. The failure tests copy the real JSON
 * files to a scratch folder, spoil one of them, and pass the folder to LoadError, which turns a
 * ContentError into its text. Most of them compare that text exactly, so wording, field path and
 * quoted values are all part of what is tested. The last tests load altered but valid copies to
 * check defaults, colours and the link from a level to its theme.
 */
#include "TempFolder.hpp"
#include "core/content/ContentLoader.hpp"
#include "util/ShownText.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <optional>
#include <string>
#include <vector>

#include "core/content/BotCapacity.hpp"
#include "core/content/ContentError.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Height of an upright character, feet to the top of the head.
constexpr float kCharacterHeight = 1.8f;

// The tests read from this folder and write only to copies of it.
fs::path RealDataDir() { return fs::path(GAME_SOURCE_DIR) / "data"; }

json ReadJson(const fs::path& file) {
    // The file must hold valid JSON: a missing or broken one makes the parser throw, which fails
    // the test instead of giving an empty value.
    std::ifstream in(file);
    return json::parse(in);
}

void WriteText(const fs::path& file, const std::string& text) {
    // The stream closes when the function returns, so the text is on disk before the loader opens
    // the file.
    std::ofstream out(file, std::ios::trunc);
    out << text;
}

// A scratch copy of the real data folder, removed again at the end of the test.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempFolder("content_test");
    }
    // Deletes the link to the art folder, not the pictures behind it: remove_all does not follow
    // symbolic links.
    void TearDown() override { fs::remove_all(root_); }

    // A fresh copy of the real data under a new folder.
    fs::path CopyOfRealData(const std::string& name) {
        // The name must be new within a test, because copy_file refuses to overwrite a file left
        // by an earlier case.
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(RealDataDir())) {
            // Only JSON files directly in the data folder are copied; anything else there is
            // skipped.
            if (entry.path().extension() == ".json") fs::copy_file(entry.path(), dir / entry.path().filename());
        }
        fs::create_directory_symlink(RealDataDir() / "art", dir / "art");  // the pictures the data names
        return dir;
    }

    // The message of the ContentError that loading `dir` throws, or "" when it loads.
    static std::string LoadError(const fs::path& dir) {
        // Only a ContentError becomes text. Another kind of exception passes through and fails the
        // test, so the loader has to report bad data with its own type.
        try {
            ContentLoader::Load(dir);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    fs::path root_;
};

// --- the shipped data ---

TEST_F(ContentLoaderTest, ShippedDataLoadsAndMeetsTheContentRules) {
    const Content content = ContentLoader::Load(RealDataDir());

    EXPECT_EQ(content.gameSetting.GameName, "Sticker Drop");
    EXPECT_EQ(content.gameSetting.PackageName, "game.stickerdrop");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(content.gameSetting.StoreAddress.rfind("https://", 0), 0u);
    EXPECT_EQ(content.game.MaxOfflineRemindMinute, 720);
    EXPECT_GT(content.game.PlayerSpeed, content.game.BotSpeed);
    EXPECT_TRUE(content.game.SizeMultiplier);

    // Stops the test here when there are too few themes, while the checks inside the loop let it
    // go on and name each theme that falls short.
    ASSERT_GE(content.themes.size(), 4u);
    for (const ThemeConfig& theme : content.themes) {
        EXPECT_GE(theme.Stickers.size(), 8u) << theme.Name;
        // Themes refer to a backdrop by name, so the name has to be a key of the loaded backdrops.
        EXPECT_TRUE(content.backdrops.contains(theme.Background)) << theme.Name;
    }
    int figures = 0;
    // A backdrop may come without a figure; at least two must have one.
    for (const auto& [name, backdrop] : content.backdrops) figures += backdrop.figure ? 1 : 0;
    EXPECT_GE(figures, 2);

    // A rising curve: small boards and few bots first, never fewer bots than the level before.
    ASSERT_GE(content.levels.size(), 20u);
    EXPECT_EQ(content.levels.front().MapType, MAP_TYPE::SQUARE_3X3);
    EXPECT_LE(content.levels.front().BotAmount, 3);
    const LevelConfig& twentieth = content.levels[19];
    EXPECT_TRUE(twentieth.MapType == MAP_TYPE::SQUARE_4X4 || twentieth.MapType == MAP_TYPE::HEXAGON_4X4);
    EXPECT_GE(twentieth.BotAmount, 12);
    std::set<std::string> themesInPlay;
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        themesInPlay.insert(content.levels[i].Theme.Name);
        // The first level has no predecessor to compare with. Equal bot counts in neighbouring
        // levels are allowed, and the message counts levels from 1, so index 4 reads as "level 5".
        if (i > 0) {
            EXPECT_GE(content.levels[i].BotAmount, content.levels[i - 1].BotAmount) << "level " << i + 1;
        }
    }
    EXPECT_GE(themesInPlay.size(), 4u);

    // Together with the set below this proves that each skin is offered exactly once: the list has
    // kSkinCount entries, and a repeated ID would make the set smaller than that.
    ASSERT_EQ(content.skins.size(), static_cast<std::size_t>(kSkinCount));
    std::set<SKIN> shopSkins;
    for (const SkinConfig& entry : content.skins) {
        shopSkins.insert(entry.ID);
        EXPECT_FALSE(entry.Icon.Empty());
    }
    EXPECT_EQ(shopSkins.size(), static_cast<std::size_t>(kSkinCount));
    for (const CharacterLook& look : content.playerLooks) EXPECT_FALSE(look.name.empty());
    EXPECT_GE(content.botLooks.size(), 6u);
}

TEST_F(ContentLoaderTest, ShippedArenasHaveTheirTileCountsAndASafeVoid) {
    const Content content = ContentLoader::Load(RealDataDir());
    struct Case {
        MAP_TYPE type;
        // Number of tiles the arena must have: 3 x 3 gives 9 and 4 x 4 gives 16, for squares and
        // hexagons alike.
        std::size_t tiles;
    };
    const Case cases[] = {
        {MAP_TYPE::SQUARE_3X3, 9},
        {MAP_TYPE::SQUARE_4X4, 16},
        {MAP_TYPE::HEXAGON_3X3, 9},
        {MAP_TYPE::HEXAGON_4X4, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MapTypeName(c.type)));
        const ArenaLayout& arena = content.Arena(c.type);
        EXPECT_EQ(arena.tiles.size(), c.tiles);
        EXPECT_FALSE(arena.platformColors.empty());
        for (const glm::vec3& tile : arena.tiles) {
            // Tile tops at y = 0. A character standing on the tile drops: its feet must reach
            // "Ground" before its head reaches "Fall", and "Fall" lies several units lower.
            const float feet = arena.position.y + tile.y + arena.tile.Height() / 2.0f;
            // Tile tops have to sit at world height 0, whatever the arena's own position is. The
            // distances below start from this height.
            EXPECT_NEAR(feet, 0.0f, 1e-4f);
            // How far the character falls until its feet touch the ground volume. The tops of the
            // volumes are relative to the arena, so its position is added to bring them into world
            // space.
            const float dropToGround = feet - (arena.position.y + arena.ground.Top());
            // How far it falls until even its head is down at the top of the fall volume. For
            // example, with feet at 0, a ground top at -3 and a fall top at -7, the two distances
            // are 3 and 1.8 + 7 = 8.8, and the gap of 5.8 passes the check for more than 3.
            const float dropToFall = feet + kCharacterHeight - (arena.position.y + arena.fall.Top());
            EXPECT_GT(dropToGround, 0.0f);
            EXPECT_GT(dropToFall - dropToGround, 3.0f);
        }
        // Asked of the small arenas too. The broken-data table relies on the same limit when it
        // puts 16 bots on SQUARE_3X3.
        EXPECT_GE(BotCapacity(arena), 15);
    }
}

// --- broken data: each case patches one field of a copy of the real data ---

TEST_F(ContentLoaderTest, BrokenFieldsStopLoadingWithFileFieldAndProblem) {
    // One broken field and the complete message it must cause. The patch gets the parsed file and
    // changes it in memory.
    struct Case {
        const char* file;
        // Paths in the patches follow the shipped files, so entries such as levels[3] or shop[5]
        // must exist there. Asking for a missing key with [] would quietly add it and test
        // something else.
        std::function<void(json&)> patch;
        // The whole message, or empty when the patched data must still load, as with the field
        // "_note", whose leading underscore keeps it from being reported as unknown.
        std::string expected;
    };
    // Shared by the cases that give an unknown map type, once as a value in levels.json and once
    // as a key in arenas.json.
    const std::string mapTypes = "(expected one of SQUARE_3X3, SQUARE_4X4, HEXAGON_3X3, HEXAGON_4X4)";
    // Several messages quote the shipped data: theme and backdrop names, the picture "cupcake",
    // the tile extent of 4.7. Changing that data means changing them here. Numbers meet two limits
    // in turn: a speed of 1e30 is out of the general range of 10000, while 31 is inside it and
    // fails the field's own maximum of 30. In a patch, a braced list becomes a JSON array, so {6}
    // is [6], and a list of name and value pairs becomes an object.
    const std::vector<Case> cases = {
        // levels.json
        {"levels.json", [](json& j) { j["levels"][3]["MapType"] = "TRIANGLE"; },
         "levels.json: levels[3].MapType: unknown map type \"TRIANGLE\" " + mapTypes},
        {"levels.json", [](json& j) { j["levels"][3]["MapType"] = 1; },
         "levels.json: levels[3].MapType: expected a string, found number 1"},
        {"levels.json", [](json& j) { j["levels"] = json::array(); },
         "levels.json: levels: the list is empty (at least one level is needed)"},
        {"levels.json", [](json& j) { j.erase("levels"); }, "levels.json: levels: missing required field"},
        {"levels.json", [](json& j) { j["levels"][0]["BotAmount"] = -1; },
         "levels.json: levels[0].BotAmount: must be at least 1 (a level is won when its last bot falls), got -1"},
        {"levels.json", [](json& j) { j["levels"][0]["BotAmount"] = "five"; },
         "levels.json: levels[0].BotAmount: expected an integer, found string \"five\""},
        {"levels.json", [](json& j) { j["levels"][0]["BotAmount"] = 2.5; },
         "levels.json: levels[0].BotAmount: expected an integer, found number 2.5"},
        {"levels.json", [](json& j) { j["levels"][0]["BotAmount"] = 16; },
         "levels.json: levels[0].BotAmount: 16 bots do not fit on SQUARE_3X3 (it holds at most 15)"},
        {"levels.json", [](json& j) { j["levels"][1].erase("Theme"); },
         "levels.json: levels[1].Theme: missing required field"},
        {"levels.json", [](json& j) { j["levels"][2]["Theme"] = "Lava"; },
         "levels.json: levels[2].Theme: unknown theme \"Lava\" (themes.json defines Candy, Jungle, Space, Ocean, "
         "Winter)"},
        {"levels.json", [](json& j) { j["levels"][0]["BotAmmount"] = 3; },
         "levels.json: levels[0].BotAmmount: unknown field (expected one of MapType, BotAmount, Theme)"},
        {"levels.json", [](json& j) { j["levels"][0]["_note"] = {{"anything", "goes"}}; }, ""},
        // themes.json
        {"themes.json", [](json& j) { j["themes"][0]["Stickers"] = json::array(); },
         "themes.json: themes[0].Stickers: a theme needs at least 1 sticker (every round shows one), has 0"},
        {"themes.json", [](json& j) { j["themes"][1]["Background"] = "moon_base"; },
         "themes.json: themes[1].Background: unknown backdrop \"moon_base\" (backdrops.json defines candy_park, "
         "jungle_camp, ocean_reef, space_station, winter_village)"},
        {"themes.json", [](json& j) { j["themes"][0]["FogColor"] = "#12345"; },
         "themes.json: themes[0].FogColor: \"#12345\" is not a colour (expected \"#RRGGBB\" or \"#RRGGBBAA\")"},
        {"themes.json", [](json& j) { j["themes"][0]["FogColor"] = "#12\n345"; },
         "themes.json: themes[0].FogColor: \"#12\\n345\" is not a colour (expected \"#RRGGBB\" or \"#RRGGBBAA\")"},
        {"themes.json", [](json& j) { j["themes"][0]["FogColor"] = {1, 1, 1, 1}; },
         "themes.json: themes[0].FogColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found an array"},
        {"themes.json",
         [](json& j) { j["themes"][0]["Stickers"][3]["Sprite"] = j["themes"][0]["Stickers"][1]["Sprite"]; },
         "themes.json: themes[0].Stickers[3].Sprite: picture \"cupcake\" is already used by themes[0].Stickers[1]"},
        {"themes.json", [](json& j) { j["themes"][0]["Stickers"][0]["Sprite"] = "Big Star"; },
         "themes.json: themes[0].Stickers[0].Sprite: \"Big Star\" is not a lower-case identifier (letters a-z, "
         "digits and _, starting with a letter)"},
        {"themes.json", [](json& j) { j["themes"][0]["Stickers"][0]["Material"].erase("color"); },
         "themes.json: themes[0].Stickers[0].Material.color: missing required field"},
        {"themes.json", [](json& j) { j["themes"][2]["Name"] = "Candy"; },
         "themes.json: themes[2].Name: theme \"Candy\" is defined twice"},
        // game.json
        {"game.json", [](json& j) { j["GameConfig"]["PlayerSpeed"] = 0; },
         "game.json: GameConfig.PlayerSpeed: must be greater than 0, got 0"},
        {"game.json", [](json& j) { j["GameConfig"]["BotSpeed"] = -4; },
         "game.json: GameConfig.BotSpeed: must be greater than 0, got -4"},
        {"game.json", [](json& j) { j["GameConfig"]["SizeMultiplierRate"] = 0; },
         "game.json: GameConfig.SizeMultiplierRate: must be greater than 0, got 0"},
        {"game.json", [](json& j) { j["GameConfig"]["MaxSize"] = 0.5; },
         "game.json: GameConfig.MaxSize: must be at least 1, got 0.5"},
        {"game.json", [](json& j) { j["GameConfig"]["PlayerSpeed"] = 1e30; },
         "game.json: GameConfig.PlayerSpeed: 1e+30 is out of range (numbers in designer data lie between -10000 "
         "and 10000)"},
        {"game.json", [](json& j) { j["GameConfig"]["PlayerSpeed"] = 31; },
         "game.json: GameConfig.PlayerSpeed: must be at most 30, got 31"},
        {"game.json", [](json& j) { j["GameConfig"]["BotSpeed"] = 500; },
         "game.json: GameConfig.BotSpeed: must be at most 30, got 500"},
        {"game.json", [](json& j) { j["GameConfig"]["SizeMultiplierRate"] = 1000; },
         "game.json: GameConfig.SizeMultiplierRate: must be at most 3, got 1000"},
        {"game.json", [](json& j) { j["GameConfig"]["MaxSize"] = 1e30; },
         "game.json: GameConfig.MaxSize: 1e+30 is out of range (numbers in designer data lie between -10000 and "
         "10000)"},
        {"game.json", [](json& j) { j["GameConfig"]["MaxSize"] = 4.5; },
         "game.json: GameConfig.MaxSize: must be at most 4, got 4.5"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["ground"]["size"][0] = -2e4; },
         "arenas.json: arenas.SQUARE_3X3.ground.size[0]: -20000.0 is out of range (numbers in designer data lie "
         "between -10000 and 10000)"},
        {"game.json", [](json& j) { j["GameConfig"]["SizeMultiplier"] = "yes"; },
         "game.json: GameConfig.SizeMultiplier: expected true or false, found string \"yes\""},
        {"game.json", [](json& j) { j["GameConfig"].erase("PlayerSpeed"); },
         "game.json: GameConfig.PlayerSpeed: missing required field"},
        {"game.json", [](json& j) { j["GameConfig"]["MaxOfflineRemindMinute"] = -1; },
         "game.json: GameConfig.MaxOfflineRemindMinute: must be between 0 and 35791364, got -1"},
        {"game.json", [](json& j) { j["ZVGameSetting"]["StoreAddress"] = "file:///etc/passwd"; },
         "game.json: ZVGameSetting.StoreAddress: must be an http:// or https:// address with a host, without spaces "
         "or quotes"},
        {"game.json", [](json& j) { j["ZVGameSetting"]["StoreAddress"] = "https://store.example.com/a b"; },
         "game.json: ZVGameSetting.StoreAddress: must be an http:// or https:// address with a host, without spaces "
         "or quotes"},
        // skins.json
        {"skins.json", [](json& j) { j["shop"][5]["ID"] = 2; },
         "skins.json: shop[5].ID: skin 2 is already listed at shop[2].ID"},
        {"skins.json", [](json& j) { j["shop"][0]["ID"] = 18; }, "skins.json: shop[0].ID: skin 18 is outside 0..17"},
        {"skins.json", [](json& j) { j["shop"][0]["ID"] = -1; }, "skins.json: shop[0].ID: skin -1 is outside 0..17"},
        {"skins.json", [](json& j) { j["playerLooks"].erase(7); }, "skins.json: playerLooks: no look for skin 7"},
        {"skins.json", [](json& j) { j["playerLooks"][1]["accessory"]["kind"] = "crown"; },
         "skins.json: playerLooks[1].accessory.kind: unknown accessory \"crown\" (expected one of hat, cape, horns, "
         "ears, visor)"},
        {"skins.json", [](json& j) { j["botLooks"] = json::array(); },
         "skins.json: botLooks: the list is empty (at least one bot look is needed)"},
        // arenas.json
        {"arenas.json", [](json& j) { j["arenas"]["TRIANGLE"] = j["arenas"]["SQUARE_3X3"]; },
         "arenas.json: arenas.TRIANGLE: unknown map type \"TRIANGLE\" " + mapTypes},
        {"arenas.json", [](json& j) { j["arenas"].erase("HEXAGON_4X4"); },
         "arenas.json: arenas.HEXAGON_4X4: missing required field"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_4X4"]["position"] = {0, 0, 0}; },
         "arenas.json: arenas.SQUARE_4X4.tiles: no tile lies under the player's start at the world origin (at "
         "least 0.5 inside a tile's edges); move the arena's position or the tiles"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["tiles"] = json::array(); },
         "arenas.json: arenas.SQUARE_3X3.tiles: the list is empty (an arena needs at least one tile)"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["tiles"][0] = {1, 2}; },
         "arenas.json: arenas.SQUARE_3X3.tiles[0]: expected 3 numbers [x, y, z], found 2 values"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["platformColors"] = json::array(); },
         "arenas.json: arenas.SQUARE_3X3.platformColors: the list is empty (at least one tile colour is needed)"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["tile"]["shape"] = "triangle"; },
         "arenas.json: arenas.SQUARE_3X3.tile.shape: unknown tile shape \"triangle\" (expected one of box, "
         "hexagon)"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["tile"]["size"] = {3, 0, 3}; },
         "arenas.json: arenas.SQUARE_3X3.tile.size: every size must be greater than 0, got [3, 0, 3]"},
        {"arenas.json", [](json& j) { j["arenas"]["HEXAGON_3X3"]["tile"]["radius"] = -1; },
         "arenas.json: arenas.HEXAGON_3X3.tile.radius: must be greater than 0, got -1"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["ground"]["center"] = {0, 0, 0}; },
         "arenas.json: arenas.SQUARE_3X3.ground: its top (y = 1) must lie below the lowest tile bottom (y = -0.5)"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["ground"]["size"] = {5, 2, 5}; },
         "arenas.json: arenas.SQUARE_3X3.ground: does not reach under every tile (the tiles cover x -4.7 to 4.7, "
         "z -4.7 to 4.7)"},
        {"arenas.json", [](json& j) { j["arenas"]["SQUARE_3X3"]["fall"]["center"] = {0, -4, 0}; },
         "arenas.json: arenas.SQUARE_3X3.fall: its top (y = 0) must not be above the bottom of ground (y = -5): a "
         "falling body has to meet \"Ground\" first"},
        // backdrops.json
        {"backdrops.json", [](json& j) { j["backdrops"][1]["name"] = "candy_park"; },
         "backdrops.json: backdrops[1].name: backdrop \"candy_park\" is defined twice"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["board"]["size"] = {6}; },
         "backdrops.json: backdrops[0].board.size: expected 2 numbers [x, y], found 1 values"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["board"]["tilt"] = 95; },
         "backdrops.json: backdrops[0].board.tilt: must be between 0 and 80"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["board"]["frameWidth"] = -1; },
         "backdrops.json: backdrops[0].board.frameWidth: must not be negative"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["props"][0]["shape"] = "cone"; },
         "backdrops.json: backdrops[0].props[0].shape: unknown shape \"cone\" (expected one of box, sphere, "
         "cylinder)"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["figure"]["scale"] = 0; },
         "backdrops.json: backdrops[0].figure.scale: must be greater than 0, got 0"},
        {"backdrops.json", [](json& j) { j["backdrops"][0]["figure"]["look"]["body"] = "pink"; },
         "backdrops.json: backdrops[0].figure.look.body: \"pink\" is not a colour (expected \"#RRGGBB\" or "
         "\"#RRGGBBAA\")"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A case that must load has no message to show, so its index names it instead.
        SCOPED_TRACE(c.expected.empty() ? std::string("loads: case ") + std::to_string(i) : c.expected);
        // A fresh copy for each case, so one patch cannot hide or cause the error of another.
        const fs::path dir = CopyOfRealData("case" + std::to_string(i));
        json data = ReadJson(dir / c.file);
        c.patch(data);
        // Writing the value back sorts the keys and changes the layout. That does no harm here,
        // because these messages locate a problem by its field path and not by line and column.
        WriteText(dir / c.file, data.dump(2));
        // Equality, not a search: extra text around the message or an error about another field
        // fails the case as well.
        EXPECT_EQ(LoadError(dir), c.expected);
    }
}

TEST_F(ContentLoaderTest, UnreadableFilesStopLoadingWithFileAndPosition) {
    struct Case {
        const char* file;
        std::optional<std::string> text;  // none: the file is missing
        std::string expected;
    };
    // Positions count from 1. In the themes text, the third line has four spaces, then {"Name":
    // "Candy", up to column 21, so the stray brace stands at 22. In the nested text, {"levels":
    // fills 11 columns with its space and opens level 1; the 64th bracket therefore opens level
    // 65, the first one too deep, at column 75. The skins text is valid JSON with the wrong outer
    // type, so its message has no position.
    const Case cases[] = {
        {"levels.json", std::nullopt, "levels.json: cannot open the file (missing or unreadable)"},
        {"themes.json", "{\n  \"themes\": [\n    {\"Name\": \"Candy\",}\n  ]\n}\n",
         "themes.json: line 3, column 22: not valid JSON: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
        {"game.json", "",
         "game.json: line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {"skins.json", "[]", "skins.json: expected an object, found an array"},
        {"levels.json", "{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "levels.json: line 1, column 75: not valid JSON: syntax error: nested more than 64 levels deep"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.expected);
        const fs::path dir = CopyOfRealData("case" + std::to_string(i));
        // The copy put the real file there, so a missing file has to be made by deleting it.
        if (!c.text) {
            fs::remove(dir / c.file);
        } else {
            WriteText(dir / c.file, *c.text);
        }
        EXPECT_EQ(LoadError(dir), c.expected);
    }
}

TEST_F(ContentLoaderTest, ADesignerFileMustBeARegularFileOfSaneSize) {
    struct Case {
        const char* what;
        // Creates the odd entry at the given path. An ASSERT inside such a function leaves only
        // that function, so the load below still runs after a failed one.
        std::function<void(const fs::path&)> make;
        const char* expected;
    };
    // Opening a pipe for reading waits until something opens it for writing, so a loader that did
    // not look at the file type first would hang here. The last case writes 5242880 bytes against
    // a limit of 4194304; spaces alone are not valid JSON either, so getting the size message
    // shows that this check comes before parsing.
    const Case cases[] = {
        {"a pipe, which would block the start",
         [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "levels.json: is not a regular file"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "levels.json: is a folder, not a file"},
        {"5 MB of spaces", [](const fs::path& file) { std::ofstream(file) << std::string(5 * 1024 * 1024, ' '); },
         "levels.json: is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = CopyOfRealData(std::string("kind-") + c.what);
        // The name has to be free first: mkfifo fails on an existing path, and create_directory
        // cannot replace a file.
        fs::remove(dir / "levels.json");
        c.make(dir / "levels.json");
        EXPECT_EQ(LoadError(dir), c.expected);
    }
}

TEST_F(ContentLoaderTest, MessagesQuoteDataEscapedAndCut) {
    struct Case {
        // Also printed as the trace of a failure. The scratch folder uses the index instead.
        const char* what;
        std::function<void(const fs::path&)> spoil;
        // Just the telling part: where the loader cuts a long value and what follows it are left
        // open.
        const char* shows;  // part of the message
    };
    // Reads, changes and rewrites one file. It works only for changes that remain valid JSON; the
    // case with raw bytes writes its text directly.
    const auto patch = [](const fs::path& file, const std::function<void(json&)>& change) {
        json data = ReadJson(file);
        change(data);
        WriteText(file, data.dump());
    };
    const Case cases[] = {
        {"control characters and a long value",
         [&](const fs::path& dir) {
             patch(dir / "levels.json", [](json& j) {
                 j["levels"][0]["Theme"] = std::string("bad\0name\x07\n", 10) + std::string(3000, 'x');
             });
         },
         "unknown theme \"bad\\u0000name\\u0007\\nxxx"},
        {"a long field name",
         [&](const fs::path& dir) { patch(dir / "game.json", [](json& j) { j["GameConfig"][std::string(3000, 'k')] = 1; }); },
         "game.json: GameConfig.kkkk"},
        {"bytes that are not UTF-8", [](const fs::path& dir) { WriteText(dir / "game.json", "{\"\xff\xfe\x01\": 1}"); },
         "game.json: line 1, column "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance of the element from the start of the array is its index, which gives each
        // case its own folder.
        const fs::path dir = CopyOfRealData(std::string("quote-") + std::to_string(&c - cases));
        c.spoil(dir);
        const std::string message = LoadError(dir);
        EXPECT_NE(message.find(c.shows), std::string::npos) << message;
        // Far below the 3000 characters put in, so quoting the value or the field name in full
        // would fail.
        EXPECT_LT(message.size(), 600u) << message;
        // Walks the message one character at a time, not one byte at a time: the step is the
        // length of the UTF-8 sequence found at i, so the loop header has no increment.
        for (std::size_t i = 0; i < message.size();) {
            const std::size_t length = util::Utf8SequenceLength(message, i);
            // Zero means that no valid sequence starts here. Stopping the test is necessary as
            // well as useful, because a step of 0 would repeat the loop forever.
            ASSERT_GT(length, 0u) << "not UTF-8 at " << i << ": " << message;
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as control characters. A line break fails too, so the message stays on
            // one line.
            ASSERT_GE(static_cast<unsigned char>(message[i]), 0x20) << "a control character at " << i << ": " << message;
            i += length;
        }
    }
}

TEST_F(ContentLoaderTest, OptionalFieldsKeepTheirDefaults) {
    const fs::path dir = CopyOfRealData("defaults");
    json game = ReadJson(dir / "game.json");
    // The two sections are emptied differently: one loses a single field, the other stays as an
    // object without any fields.
    game["GameConfig"].erase("MaxOfflineRemindMinute");
    game["ZVGameSetting"] = json::object();
    WriteText(dir / "game.json", game.dump());

    const Content content = ContentLoader::Load(dir);
    // Compared with a default-constructed value, so changing a default in the type needs no change
    // here.
    const ZVGameSetting defaults;
    EXPECT_EQ(content.game.MaxOfflineRemindMinute, 720);
    EXPECT_EQ(content.gameSetting.GameName, defaults.GameName);
    EXPECT_EQ(content.gameSetting.GameVersion, defaults.GameVersion);
    EXPECT_EQ(content.gameSetting.BuildVersion, defaults.BuildVersion);
    EXPECT_EQ(content.gameSetting.PackageName, defaults.PackageName);
    EXPECT_EQ(content.gameSetting.StoreAddress, "");
}

TEST_F(ContentLoaderTest, LevelsHoldTheirThemeAndColoursReadAsFractions) {
    const fs::path dir = CopyOfRealData("colours");
    json themes = ReadJson(dir / "themes.json");
    // Two hex digits for each channel, alpha last: FF is 255/255 = 1, 80 is 128/255, about 0.502,
    // and 00 is 0.
    themes["themes"][0]["FogColor"] = "#FF800080";
    // Replaces the whole material, so a texture named in the shipped one is gone as well and must
    // read as empty below.
    themes["themes"][0]["Stickers"][0]["Material"] = {{"color", "#00FF00"}};
    WriteText(dir / "themes.json", themes.dump());
    json levels = ReadJson(dir / "levels.json");
    // Ties level 0 to the patched theme whatever the shipped level uses, because the checks below
    // go through that level.
    levels["levels"][0]["Theme"] = themes["themes"][0]["Name"];
    WriteText(dir / "levels.json", levels.dump());

    const Content content = ContentLoader::Load(dir);
    // The file stores a name, but the loaded level holds the theme's data, so colours and stickers
    // can be read from it directly.
    const ThemeConfig& theme = content.levels[0].Theme;
    EXPECT_EQ(theme.Name, content.themes[0].Name);
    EXPECT_NEAR(theme.FogColor.x, 1.0f, 1e-6f);
    EXPECT_NEAR(theme.FogColor.y, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(theme.FogColor.z, 0.0f, 1e-6f);
    EXPECT_NEAR(theme.FogColor.w, 128.0f / 255.0f, 1e-6f);
    const Sticker& sticker = theme.Stickers[0];
    // Six digits give no alpha, and the colour then counts as fully opaque.
    EXPECT_EQ(sticker.Material.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // The material has no name in the file; the loader builds one from the theme name and the
    // sticker's picture.
    EXPECT_EQ(sticker.Material.name, theme.Name + "/" + sticker.Sprite.picture);
    EXPECT_TRUE(sticker.Material.texture.empty());
}

}  // namespace
