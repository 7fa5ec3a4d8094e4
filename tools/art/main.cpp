// The art generator: makes the game's pictures in data/art/ and, on request, contact sheets
// of each theme's stickers. Run by hand from the project folder when the art changes; the
// pictures are committed, so the game never needs the font.
//   art_generator [--font FILE] [--table FILE] [--themes FILE] [--skins FILE] [--title-font FILE] [--out DIR]
//                 [--sheets DIR]
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactSheet.hpp"
#include "DesignerData.hpp"
#include "EmojiFont.hpp"
#include "InterfaceIcons.hpp"
#include "PngFile.hpp"
#include "SkinIcon.hpp"
#include "StickerMaker.hpp"
#include "StickerTable.hpp"
#include "TitleArt.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kSheetColumns = 5;
constexpr int kSkinSheetColumns = 6;
// The small grey sheet shows the stickers about as large as a tile shows them in play.
constexpr int kTileScaleDivisor = 3;
constexpr int kTitleSize = 512;  // the title sticker's side, pixels

struct Inputs {
    fs::path font;
    fs::path table;
    fs::path themes;
    fs::path skins;
    fs::path titleFont;
    fs::path out;
    fs::path sheets;  // empty: no contact sheets
};

// Loads all three data files and checks the themes against the table before writing, so a mistake
// there stops the run with no picture changed. The pictures follow, then the contact sheets if a
// folder was given, which reuse the stickers held in `made`.
void Generate(const Inputs& in) {
    const StickerTable table = LoadStickerTable(in.table);
    const std::vector<ThemeStickers> themes = LoadThemeStickers(in.themes);
    const std::vector<ShopIcon> shopIcons = LoadShopIcons(in.skins);
    std::map<std::string, char32_t> codePoints;
    // The check below needs just the keys: the names the table provides.
    for (const EmojiPicture& picture : table.pictures) codePoints[picture.name] = picture.codePoint;
    for (const ThemeStickers& theme : themes) {
        for (const ThemeSticker& sticker : theme.stickers) {
            // Without this test a missing sticker would surface late and silently: made[...]
            // inserts an empty canvas for an unknown name, and the sheet would show that.
            if (!codePoints.count(sticker.sprite)) {
                throw std::runtime_error(fmt::format("{}: theme \"{}\" uses the sticker \"{}\", which {} does not list",
                                                     in.themes.filename().string(), theme.name, sticker.sprite,
                                                     in.table.filename().string()));
            }
        }
    }

    // Creates missing parent folders too, and accepts a folder that already exists.
    fs::create_directories(in.out);
    const EmojiFont font(in.font);
    std::map<std::string, Canvas> made;
    for (const EmojiPicture& picture : table.pictures) {
        // Kept as well as saved, so the contact sheets need not make the stickers again.
        made[picture.name] = MakeSticker(font.picture(picture.codePoint), table.style, picture.shape);
        SavePng(made[picture.name], in.out / (picture.name + ".png"));
    }
    // Interface pictures, skin icons and title.png share the folder with the emoji stickers, so
    // names must differ between the groups: a later picture replaces an earlier file of the same
    // name.
    for (const InterfacePicture& picture : InterfacePictures()) SavePng(picture.draw(), in.out / (picture.name + ".png"));
    for (const ShopIcon& icon : shopIcons) SavePng(DrawSkinIcon(icon.look), in.out / (icon.name + ".png"));
    // A copy, because the table's own size is still needed for the ratio below.
    StickerStyle titleStyle = table.style;
    titleStyle.size = kTitleSize;
    // Keeps the border's share of the side: a size of 160 with a border of 7 gives 7 * 512 / 160 =
    // 22.4. The shadow's offset and blur keep the table's pixel values.
    titleStyle.border *= static_cast<float>(kTitleSize) / static_cast<float>(table.style.size);
    SavePng(DrawTitle(in.titleFont, titleStyle), in.out / "title.png");
    std::cout << fmt::format("art: {} emoji pictures, {} interface pictures and {} skin icons in {}\n",
                             table.pictures.size(), InterfacePictures().size(), shopIcons.size(), in.out.string());

    if (in.sheets.empty()) return;
    fs::create_directories(in.sheets);
    for (const ThemeStickers& theme : themes) {
        std::vector<SheetCell> cells;
        // Cells hold copies, so shrinking them below leaves `made` at full size for another theme
        // that uses the same sticker.
        for (const ThemeSticker& sticker : theme.stickers) cells.push_back({made[sticker.sprite], sticker.backing});
        SavePng(ContactSheet(cells, kSheetColumns, false), in.sheets / (theme.name + ".png"));
        SavePng(ContactSheet(cells, kSheetColumns, true), in.sheets / (theme.name + "_grey.png"));
        // Replaces the cells' pictures in place, so both full-size sheets have to be saved before
        // this.
        for (SheetCell& cell : cells) cell.picture = cell.picture.downsampled(kTileScaleDivisor);
        SavePng(ContactSheet(cells, kSheetColumns, true), in.sheets / (theme.name + "_grey_small.png"));
    }
    std::vector<SheetCell> icons;
    // Drawn afresh, as `made` holds just the emoji stickers; the skin icons below are too.
    for (const InterfacePicture& picture : InterfacePictures()) icons.push_back({picture.draw(), glm::vec4(0.55f, 0.75f, 1.0f, 1.0f)});
    // This one comes from the emoji table but is shown among the interface icons. If the table
    // lacks it, a 1 by 1 canvas fills its cell.
    icons.push_back({made.count("ui_hand") ? made["ui_hand"] : Canvas(1, 1), glm::vec4(0.55f, 0.75f, 1.0f, 1.0f)});
    SavePng(ContactSheet(icons, kSheetColumns, false), in.sheets / "interface.png");
    std::vector<SheetCell> skins;
    for (const ShopIcon& icon : shopIcons) skins.push_back({DrawSkinIcon(icon.look), glm::vec4(0.55f, 0.75f, 1.0f, 1.0f)});
    SavePng(ContactSheet(skins, kSkinSheetColumns, false), in.sheets / "skins.png");
    std::cout << fmt::format("art: contact sheets in {}\n", in.sheets.string());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the sticker pictures and interface icons of data/art/."};
    std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string table = "data/art/stickers.json";
    std::string themes = "data/themes.json";
    std::string skins = "data/skins.json";
    std::string titleFont = "data/fonts/Dosis-ExtraBold.otf";
    std::string out = "data/art";
    // Left empty unless the option is given, which makes Generate return before the sheets.
    std::string sheets;
    app.add_option("--font", font, "colour emoji font with bitmap pictures")->capture_default_str();
    app.add_option("--table", table, "sticker table: style and code point of each picture")->capture_default_str();
    app.add_option("--themes", themes, "themes whose stickers must all be made")->capture_default_str();
    app.add_option("--skins", skins, "skin shop whose icons are drawn")->capture_default_str();
    app.add_option("--title-font", titleFont, "the interface font the title is written in")->capture_default_str();
    app.add_option("--out", out, "folder the pictures are written to")->capture_default_str();
    app.add_option("--sheets", sheets, "also write a contact sheet per theme (colour and grey) to this folder");
    // Returns from main with CLI11's exit code on a bad option and also after --help, so nothing
    // is generated in either case.
    CLI11_PARSE(app, argc, argv);
    try {
        // The order must match the fields of Inputs. All seven are strings turned into paths, so
        // two swapped arguments would still compile and read or write the wrong place.
        Generate({font, table, themes, skins, titleFont, out, sheets});
    } catch (const std::exception& e) {
        // Standard exceptions thrown in Generate end here as one message and exit code 1. Pictures
        // saved before the failure stay on disk, so the folder may then hold a mix of new and old
        // ones.
        std::cerr << "art_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
