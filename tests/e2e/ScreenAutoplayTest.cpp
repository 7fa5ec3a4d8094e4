// The autoplay plays the whole game through its screens: with --autoplay and no --level it
// presses Play, claims, retries or skips, and the saved level moves on.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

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
