/*
 * Checks how the shop's tab list is read from shop.json: the shipped file against the skin count
 * and the price order, and short hand-written files against the error they must raise. The fixture
 * builds a throwaway data folder around the shipped skins list and layout, so shop.json is the one
 * input that varies; a test writes it first and loads the folder after. The last test loads
 * through PopupShop::AddTemplate instead, because the clash it provokes is between the tab list
 * and the layout's cells.
 */
#include "screens/shop/ShopTabsReader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "screens/shop/PopupShop.hpp"
#include "ui/PanelInstance.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped skins list and shop layout with a shop.json of the test's own.
class ShopTabsReaderTest : public ::testing::Test {
protected:
    ShopTabsReaderTest() : dir_(MakeTempFolder("shop_tabs")) {
        const fs::path data = fs::path(GAME_SOURCE_DIR) / "data";
        fs::copy_file(data / "skins.json", dir_ / "skins.json");
        // copy_file creates no parent folders, so ui has to exist before the layout is copied into
        // it.
        fs::create_directories(dir_ / "ui");
        fs::copy_file(data / "ui" / "popup_shop.json", dir_ / "ui" / "popup_shop.json");
        fs::create_directory_symlink(data / "art", dir_ / "art");  // the pictures the layout names
    }
    // remove_all deletes the art symlink itself and does not follow it, so the shipped pictures
    // stay.
    ~ShopTabsReaderTest() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load; each call replaces the previous text.
    void WriteShop(const std::string& text) { std::ofstream(dir_ / "shop.json") << text; }
    std::string LoadError() {
        try {
            ShopTabsReader::Load(dir_);
        } catch (const ContentError& e) {
            return e.what();
        }
        // An empty result means the load succeeded; no expected message is found in it, so such a
        // case fails.
        return "";
    }

    fs::path dir_;
};

TEST_F(ShopTabsReaderTest, ShippedTabsSpreadAllSkinsAtRisingPrices) {
    const auto tabs = ShopTabsReader::Load(fs::path(GAME_SOURCE_DIR) / "data");
    ASSERT_GE(tabs.size(), 3u);
    std::size_t skins = 0;
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        skins += tabs[t].skins.size();
        if (t > 0) {
            EXPECT_GT(tabs[t].price, tabs[t - 1].price);
        }
    }
    // The reader refuses repeated and unknown skins (see the cases below), so a matching total
    // leaves no skin out.
    EXPECT_EQ(skins, static_cast<std::size_t>(kSkinCount));
    EXPECT_EQ(tabs[0].skins[1].Icon.picture, "skin_frost");
}

TEST_F(ShopTabsReaderTest, BadTabsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"tabs": []})", "shop.json: tabs: the shop needs at least one tab"},
        {R"({"tabs": [{"price": 0, "skins": [1]}]})", "shop.json: tabs[0].price: the price must lie between 1 and 10000"},
        {R"({"tabs": [{"price": 10, "skins": []}]})", "shop.json: tabs[0].skins: a tab needs at least one skin"},
        {R"({"tabs": [{"price": 10, "skins": [1]}, {"price": 20, "skins": [2, 1]}]})",
         "shop.json: tabs[1].skins[1]: skin 1 is already listed at tabs[0].skins[0]"},
        {R"({"tabs": [{"price": 10, "skins": [18]}]})", "shop.json: tabs[0].skins[0]: skin 18 is not in the shop list of skins.json"},
        {R"({"tabs": [{"price": 10, "skins": [1], "cost": 3}]})", "shop.json: tabs[0]"},
    };
    for (const Case& c : cases) {
        WriteShop(c.text);
        // A substring match: the last case pins only the file and the tab, not what is said about
        // the extra field.
        EXPECT_NE(LoadError().find(c.message), std::string::npos) << c.text << "\n  got: " << LoadError();
    }
}

TEST_F(ShopTabsReaderTest, ATabWithMoreSkinsThanItsPageHasCellsStopsTheStart) {
    // Cells count from 0, so the seventh skin is the one that asks for Tab0Cell6.
    WriteShop(R"({"tabs": [{"price": 10, "skins": [0, 1, 2, 3, 4, 5, 6]}]})");
    PanelInstance templates;
    try {
        PopupShop::AddTemplate(templates, dir_);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "ui/popup_shop.json: missing node \"Tab0Cell6\"");
    }
}

}  // namespace
