// The art generator: makes the game's pictures in data/art/ and, on request, contact sheets
// of each theme's stickers. Run by hand from the project folder when the art changes; the
// pictures are committed, so the game never needs the font.
//   art_generator [--font FILE] [--table FILE] [--themes FILE] [--out DIR] [--sheets DIR]
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ColourText.hpp"
#include "ContactSheet.hpp"
#include "EmojiFont.hpp"
#include "InterfaceIcons.hpp"
#include "PngFile.hpp"
#include "StickerMaker.hpp"
#include "StickerTable.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kSheetColumns = 5;
// The small grey sheet shows the stickers about as large as a tile shows them in play.
constexpr int kTileScaleDivisor = 3;

struct ThemeSticker {
    std::string sprite;
    glm::vec4 backing{1.0f};
};

struct Theme {
    std::string name;
    std::vector<ThemeSticker> stickers;
};

// The sticker names and backings of the themes file (the game itself checks the rest of it).
std::vector<Theme> LoadThemes(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.filename().string() + ": cannot be read");
    const nlohmann::json root = nlohmann::json::parse(in);
    std::vector<Theme> themes;
    for (const auto& node : root.at("themes")) {
        Theme theme{node.at("Name").get<std::string>(), {}};
        for (const auto& sticker : node.at("Stickers")) {
            ThemeSticker entry{sticker.at("Sprite").get<std::string>(), glm::vec4(1.0f)};
            ParseColour(sticker.at("Material").at("color").get<std::string>(), entry.backing);
            theme.stickers.push_back(entry);
        }
        themes.push_back(theme);
    }
    return themes;
}

void Generate(const fs::path& fontFile, const fs::path& tableFile, const fs::path& themesFile, const fs::path& outDir,
              const fs::path& sheetDir) {
    const StickerTable table = LoadStickerTable(tableFile);
    const std::vector<Theme> themes = LoadThemes(themesFile);
    std::map<std::string, char32_t> codePoints;
    for (const EmojiPicture& picture : table.pictures) codePoints[picture.name] = picture.codePoint;
    for (const Theme& theme : themes) {
        for (const ThemeSticker& sticker : theme.stickers) {
            if (!codePoints.count(sticker.sprite)) {
                throw std::runtime_error(fmt::format("{}: theme \"{}\" uses the sticker \"{}\", which {} does not list",
                                                     themesFile.filename().string(), theme.name, sticker.sprite,
                                                     tableFile.filename().string()));
            }
        }
    }

    fs::create_directories(outDir);
    const EmojiFont font(fontFile);
    std::map<std::string, Canvas> made;
    for (const EmojiPicture& picture : table.pictures) {
        made[picture.name] = MakeSticker(font.picture(picture.codePoint), table.style);
        SavePng(made[picture.name], outDir / (picture.name + ".png"));
    }
    for (const InterfacePicture& picture : InterfacePictures()) SavePng(picture.draw(), outDir / (picture.name + ".png"));
    std::cout << fmt::format("art: {} emoji pictures and {} interface pictures in {}\n", table.pictures.size(),
                             InterfacePictures().size(), outDir.string());

    if (sheetDir.empty()) return;
    fs::create_directories(sheetDir);
    for (const Theme& theme : themes) {
        std::vector<SheetCell> cells;
        for (const ThemeSticker& sticker : theme.stickers) cells.push_back({made[sticker.sprite], sticker.backing});
        SavePng(ContactSheet(cells, kSheetColumns, false), sheetDir / (theme.name + ".png"));
        SavePng(ContactSheet(cells, kSheetColumns, true), sheetDir / (theme.name + "_grey.png"));
        for (SheetCell& cell : cells) cell.picture = cell.picture.downsampled(kTileScaleDivisor);
        SavePng(ContactSheet(cells, kSheetColumns, true), sheetDir / (theme.name + "_grey_small.png"));
    }
    std::vector<SheetCell> icons;
    for (const InterfacePicture& picture : InterfacePictures()) icons.push_back({picture.draw(), glm::vec4(0.55f, 0.75f, 1.0f, 1.0f)});
    icons.push_back({made.count("ui_hand") ? made["ui_hand"] : Canvas(1, 1), glm::vec4(0.55f, 0.75f, 1.0f, 1.0f)});
    SavePng(ContactSheet(icons, kSheetColumns, false), sheetDir / "interface.png");
    std::cout << fmt::format("art: contact sheets in {}\n", sheetDir.string());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the sticker pictures and interface icons of data/art/."};
    std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string table = "data/art/stickers.json";
    std::string themes = "data/themes.json";
    std::string out = "data/art";
    std::string sheets;
    app.add_option("--font", font, "colour emoji font with bitmap pictures")->capture_default_str();
    app.add_option("--table", table, "sticker table: style and code point of each picture")->capture_default_str();
    app.add_option("--themes", themes, "themes whose stickers must all be made")->capture_default_str();
    app.add_option("--out", out, "folder the pictures are written to")->capture_default_str();
    app.add_option("--sheets", sheets, "also write a contact sheet per theme (colour and grey) to this folder");
    CLI11_PARSE(app, argc, argv);
    try {
        Generate(font, table, themes, out, sheets);
    } catch (const std::exception& e) {
        std::cerr << "art_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
