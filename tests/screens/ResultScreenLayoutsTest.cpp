// The result screens' layouts against the nodes their code binds: a layout that lacks one stops
// the start naming the file and the node.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "screens/DefeatScreen.hpp"
#include "screens/ReviveScreen.hpp"
#include "screens/VictoryScreen.hpp"
#include "ui/PanelInstance.hpp"

namespace fs = std::filesystem;

namespace {

// GAME_SOURCE_DIR is supplied by the build, so the layouts are found whatever folder the tests run
// from.
const fs::path kData = fs::path(GAME_SOURCE_DIR) / "data";

// A file that cannot be opened gives empty text, which the search for the node's name in the test
// below then reports.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ResultScreenLayouts, TheGamesLayoutsHoldEveryNode) {
    PanelInstance templates;
    EXPECT_NO_THROW(VictoryScreen::AddTemplate(templates, kData));
    EXPECT_NO_THROW(DefeatScreen::AddTemplate(templates, kData));
    EXPECT_NO_THROW(ReviveScreen::AddTemplate(templates, kData));
    // Three entries show that the screens were registered side by side and none replaced another.
    EXPECT_EQ(templates.Instances.size(), 3u);
}

TEST(ResultScreenLayouts, ALayoutWithoutABoundNodeStopsTheStartNamingFileAndNode) {
    using AddTemplate = std::function<void(PanelInstance&, const fs::path&)>;
    struct Case {
        const char* file;
        const char* node;
        // Holds the static function of whichever screen binds the layout in this row.
        AddTemplate add;
    };
    const Case cases[] = {
        {"victory_screen.json", "ClaimTripleButton", VictoryScreen::AddTemplate},
        {"victory_screen.json", "CoinBalance", VictoryScreen::AddTemplate},
        {"defeat_screen.json", "RetryButton", DefeatScreen::AddTemplate},
        {"continue_screen.json", "TimeBar", ReviveScreen::AddTemplate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const fs::path dir = MakeTempFolder("layouts");
        // The folder mimics the data folder, but holds just the one altered layout.
        fs::create_directories(dir / "ui");
        fs::create_directory_symlink(kData / "art", dir / "art");  // the pictures the layouts name
        std::string text = Read(kData / "ui" / c.file);
        // The match depends on the exact spacing of the JSON, one space after the colon.
        const std::string name = "\"name\": \"" + std::string(c.node) + "\"";
        const size_t at = text.find(name);
        // Without this stop, a node missing from the shipped layout, or written with other
        // spacing, would leave nothing to rename.
        ASSERT_NE(at, std::string::npos);
        // Renaming keeps the JSON valid and the node in place, so the lookup by name is what
        // fails, not the parsing.
        text.replace(at, name.size(), "\"name\": \"Renamed\"");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir / "ui" / c.file) << text;
        PanelInstance templates;
        // Caught by hand instead of with a throw assertion because the message is examined. An
        // exception of another type is not caught and fails the test.
        try {
            c.add(templates, dir);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("ui/") + c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.node), std::string::npos) << message;
        }
        // Removes the link to the art folder itself and does not follow it, so the shipped
        // pictures stay.
        fs::remove_all(dir);
    }
}

}  // namespace
