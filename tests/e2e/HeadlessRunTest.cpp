// Runs the real game binary headless on a fresh data folder and reads what it left on disk.
#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Preferences.hpp"
#include "util/IsoDateTime.hpp"

namespace fs = std::filesystem;

namespace {


class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempFolder("headless");
        dataDir_ = root_ / "data";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the game with `args`; its output streams go to files beside the data folder.
    RunResult Run(const std::vector<std::string>& args) { return RunGameProcess(args, root_); }

    RunResult RunGame(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--seed", "1", "--data-dir", dataDir_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    // The saved record's text as the game's own preferences read it.
    std::optional<std::string> StoredRecord() {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(dataDir_, err);
        EXPECT_NE(prefs, nullptr) << err.str();
        return prefs ? prefs->GetString("GameData") : std::nullopt;
    }

    static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }

    fs::path root_;
    fs::path dataDir_;
};

}  // namespace

TEST_F(HeadlessRunTest, TwoRunsOnOneDataFolderContinueTheSameRecord) {
    const RunResult first = RunGame();
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(fs::is_regular_file(dataDir_ / "prefs.sqlite3"));

    const std::optional<std::string> text = StoredRecord();
    ASSERT_TRUE(text);
    const auto record = nlohmann::ordered_json::parse(*text);
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"User", "Setting"}));
    EXPECT_EQ(Keys(record["User"]), (std::vector<std::string>{"Money", "Level", "Name", "CurrentSkin", "SkinStatus",
                                                              "SessionPlayed", "PlayTime", "LastTimeLogOut"}));
    EXPECT_EQ(Keys(record["Setting"]), (std::vector<std::string>{"Sound", "Haptic", "HighPerformance", "EnablePN",
                                                                 "RequestedPN", "AndroidPNIndexes"}));
    std::vector<int> skins(18, 0);
    skins[0] = 1;
    EXPECT_EQ(record["User"]["SkinStatus"].get<std::vector<int>>(), skins);
    EXPECT_NEAR(record["User"]["PlayTime"].get<double>(), 3.0, 0.05);
    const auto logout = util::ParseIsoDateTime(record["User"]["LastTimeLogOut"].get<std::string>());
    ASSERT_TRUE(logout);
    const auto age = std::chrono::system_clock::now() - *logout;
    EXPECT_GE(age, std::chrono::seconds(-1));
    EXPECT_LE(age, std::chrono::minutes(1));

    const RunResult second = RunGame();
    ASSERT_EQ(second.status, 0) << second.err;
    const auto again = nlohmann::ordered_json::parse(StoredRecord().value_or("null"));
    ASSERT_TRUE(again.is_object());
    EXPECT_NEAR(again["User"]["PlayTime"].get<double>(), 6.0, 0.1);
    EXPECT_EQ(again["User"]["SkinStatus"], record["User"]["SkinStatus"]);
    EXPECT_GE(*util::ParseIsoDateTime(again["User"]["LastTimeLogOut"].get<std::string>()), *logout);
}

TEST_F(HeadlessRunTest, BadCommandLinesExitWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--fixed-dt", "5"}, "--fixed-dt"},
        {{"--headless", "--seconds", "-1"}, "--seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dataDir_.string()});
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;  // how to see the usage
        EXPECT_FALSE(fs::exists(dataDir_));                             // nothing touched
    }
}

TEST_F(HeadlessRunTest, BrokenDesignerDataStopsTheGameAndKeepsTheSavedRecord) {
    const RunResult first = RunGame();
    ASSERT_EQ(first.status, 0) << first.err;
    const std::optional<std::string> before = StoredRecord();
    ASSERT_TRUE(before);

    const fs::path content = root_ / "content";
    fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
    std::ofstream(content / "levels.json", std::ios::trunc) << "{ \"levels\": [ { \"Theme\": ";

    const RunResult broken = RunGame({"--content", content.string()});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
    EXPECT_NE(broken.err.find("levels.json"), std::string::npos) << broken.err;
    EXPECT_EQ(StoredRecord(), before);  // byte for byte
}
