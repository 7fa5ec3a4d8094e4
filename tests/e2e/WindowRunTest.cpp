// Runs the game in a window on the offscreen video driver: a played match's last frame is written
// as a picture of the window's size, the figures are printed at exit, a run without --play opens
// on the main screen, a scripted run plays as the headless run of its seed does, and without a
// display the game says so and exits with status 3.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "GameProcess.hpp"
#include "TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = MakeTempFolder("window_run"); }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(WindowRunTest, PlayedMatchLeavesAScreenshotAndTheFigures) {
    const fs::path shot = root_ / "shot.png";
    const RunResult r = RunGameProcess({"--play", "--autoplay", "--level", "1", "--seconds", "3", "--seed", "2",
                                        "--window-size", "270x480", "--stats", "--screenshot", shot.string(), "--data-dir",
                                        (root_ / "data").string()},
                                       root_, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (r.status == 3) GTEST_SKIP() << "no GL context: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_search(
        r.out, std::regex(R"(stats: frames=\d+ mean_ms=[\d.]+ p99_ms=[\d.]+ work_ms=[\d.]+ work_p99_ms=[\d.]+ draw_calls=[\d.]+\n)")))
        << r.out;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    stbi_image_free(pixels);
    EXPECT_TRUE(fs::exists(root_ / "data" / "prefs.sqlite3"));  // the quit path saved the record
}

TEST_F(WindowRunTest, WithoutPlayTheWindowOpensOnTheMainScreen) {
    const fs::path shot = root_ / "main.png";
    const fs::path trace = root_ / "trace.jsonl";
    const RunResult r = RunGameProcess({"--seconds", "1", "--fixed-dt", "0.0166667", "--seed", "2", "--window-size",
                                        "270x480", "--stats", "--screenshot", shot.string(), "--trace", trace.string(),
                                        "--data-dir", (root_ / "data").string()},
                                       root_, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (r.status == 3) GTEST_SKIP() << "no GL context: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(cold start: \d+ ms to an interactive screen\n)"))) << r.out;
    EXPECT_NE(ReadFile(trace).find(R"("event":"panel_open","panel":"MainScreen")"), std::string::npos);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // The Play button's green left of its icon: the reference frame's (-260, -600) at a quarter.
    const unsigned char* play = pixels + (static_cast<size_t>(h / 2 + 600 / 4) * static_cast<size_t>(w) + w / 2 - 260 / 4) * 3;
    EXPECT_LT(play[0], 120);
    EXPECT_GT(play[1], 160);
    EXPECT_LT(play[2], 140);
    stbi_image_free(pixels);
}

TEST_F(WindowRunTest, PlayStartsTheNextMatchFromTheMainScreenTheResultOpened) {
    const fs::path trace = root_ / "trace.jsonl";
    // Standing still loses the first match at about 7 s; after the retry opened the main screen (which builds the
    // level), the next match starts from it as Play would: one build per match, the play screen on top.
    const RunResult r = RunGameProcess({"--play", "--seconds", "12", "--fixed-dt", "0.0166667", "--seed",
                                        "2", "--window-size", "270x480", "--trace", trace.string(), "--data-dir",
                                        (root_ / "data").string()},
                                       root_, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (r.status == 3) GTEST_SKIP() << "no GL context: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string events = ReadFile(trace);
    const auto count = [&events](const std::string& text) {
        size_t n = 0;
        for (size_t at = events.find(text); at != std::string::npos; at = events.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"("event":"match_start")"), 2u) << events;
    EXPECT_EQ(count(R"("event":"level_build")"), 2u) << events;
    EXPECT_EQ(count(R"("event":"panel_open","panel":"PlayScreen")"), 1u) << events;
    EXPECT_EQ(count(R"("event":"panel_open","panel":"MainScreen")"), count(R"("event":"panel_close","panel":"MainScreen")"))
        << "the main screen does not stay over the match: " << events;
}

// Drawing only reads the scene: the same script and seed give the same match in a window as
// headless, event for event (the analytics start-up's properties aside, which wait for the
// first frames).
TEST_F(WindowRunTest, AScriptedRunPlaysAsTheHeadlessRunOfItsSeed) {
    // The tour's triple claim, without its screenshots (they would land in the working folder).
    const std::string script = (root_ / "win_triple_claim.txt").string();
    {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/e2e/scripts/win_triple_claim.txt");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("screenshot", 0) != 0) out << line << "\n";
    }
    const auto play = [&](const std::string& name, std::vector<std::string> args,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
        const fs::path trace = root_ / (name + ".jsonl");
        args.insert(args.end(), {"--seed", "1", "--data-dir", (root_ / name).string(), "--script", script, "--trace",
                                 trace.string()});
        const RunResult r = RunGameProcess(args, root_, environment);
        std::string events;
        std::ifstream in(trace);
        // User properties and the reminder's fire time follow the wall clock, not the match.
        for (std::string line; std::getline(in, line);)
            if (line.find("\"user_property\"") == std::string::npos &&
                line.find("\"notification_scheduled\"") == std::string::npos)
                events += line + "\n";
        return std::make_pair(r, events);
    };
    const auto [window, windowEvents] =
        play("window", {"--fixed-dt", "0.016666666666666666", "--window-size", "270x480"}, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (window.status == 3) GTEST_SKIP() << "no GL context: " << window.err;
    EXPECT_EQ(window.status, 0) << window.err;
    const auto [headless, headlessEvents] = play("headless", {"--headless"}, {});
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_NE(headlessEvents.find("\"match_end\""), std::string::npos) << headlessEvents;
    EXPECT_EQ(windowEvents, headlessEvents);
}

TEST_F(WindowRunTest, WithoutADisplayTheGameSaysSoAndExitsWithStatusThree) {
    const RunResult r = RunGameProcess({"--seconds", "1", "--data-dir", (root_ / "data").string()}, root_,
                                       {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":none"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

}  // namespace
