// The autoplay plays the whole game through its screens: with --autoplay and no --level it
// presses Play, claims, retries or skips, and the saved level moves on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include "runtime/Preferences.hpp"

namespace fs = std::filesystem;

TEST(ScreenAutoplay, TenMinutesOfPlayAdvanceTheLevels) {
    const fs::path root = MakeTempFolder("screen_autoplay");
    const RunResult r =
        RunGameProcess({"--headless", "--autoplay", "--seconds", "600", "--seed", "1", "--data-dir", (root / "data").string()}, root);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("match 1/"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("nothing to press"), std::string::npos) << r.err;
    std::ostringstream err;
    auto prefs = rt::Preferences::Open(root / "data", err);
    ASSERT_NE(prefs, nullptr) << err.str();
    const auto record = prefs->GetString("GameData");
    ASSERT_TRUE(record);
    EXPECT_GE(nlohmann::json::parse(*record)["User"]["Level"].get<int>(), 5) << r.out;
    prefs.reset();
    fs::remove_all(root);
}

// In the shop, the pilot rolls once on every tab whose price the balance still reaches, the
// cheapest first: 2,100 coins pay the three tabs' 300, 600 and 1,200, and nothing is left.
TEST(ScreenAutoplay, TheShopIsRolledOnEveryTabThePilotCanPayFor) {
    const fs::path root = MakeTempFolder("screen_autoplay_shop");
    const fs::path content = root / "content";
    fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
    // The first main screen always leads to the shop.
    nlohmann::json autoplay = nlohmann::json::parse(std::ifstream(content / "autoplay.json"));
    for (nlohmann::json& rule : autoplay["screens"]["panels"]["MainScreen"])
        if (rule["press"] == "MainScreen/ShopButton") rule["chance"] = 1;
    std::ofstream(content / "autoplay.json", std::ios::trunc) << autoplay.dump();
    {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(root / "data", err);
        ASSERT_NE(prefs, nullptr) << err.str();
        prefs->SetString("GameData", R"({"User":{"Money":2100,"Level":3}})");
        ASSERT_TRUE(prefs->Save()) << err.str();
    }
    const RunResult r = RunGameProcess({"--headless", "--autoplay", "--seconds", "40", "--seed", "1", "--data-dir",
                                        (root / "data").string(), "--content", content.string(), "--trace",
                                        (root / "trace.jsonl").string()},
                                       root);
    EXPECT_EQ(r.status, 0) << r.err;
    std::multiset<int> tabs;
    std::ifstream trace(root / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "skin_unlock") tabs.insert(event["tab"].get<int>());
    }
    EXPECT_EQ(tabs, (std::multiset<int>{0, 1, 2}));
    std::ostringstream err;
    auto prefs = rt::Preferences::Open(root / "data", err);
    ASSERT_NE(prefs, nullptr) << err.str();
    const auto record = prefs->GetString("GameData");
    ASSERT_TRUE(record);
    EXPECT_LT(nlohmann::json::parse(*record)["User"]["Money"].get<int>(), 300) << "every roll it could pay for was taken";
    prefs.reset();
    fs::remove_all(root);
}
