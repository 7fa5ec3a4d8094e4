/*
 * Feeds argument lists to ParseCommandLine and checks the options, the exit code and the text on
 * both streams. Parse puts a program name in front of each list and captures the streams, and the
 * tests run their tables of cases through it. Three outcomes are told apart: good flags give
 * options, status 0 and silence; a usage error gives no options, status 2 and a message on the
 * error stream; help gives no options, status 0 and text on the output stream.
 */
#include "boot/CommandLine.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Parsed {
    CommandLineResult result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    // The program name takes argv[0], so the first flag under test sits at argv[1], as in a real
    // launch.
    args.insert(args.begin(), "game");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args, so they are collected after the insert, which
    // may move those strings. They stay valid because args lives until Parse returns.
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    CommandLineResult result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

// Builds the label that SCOPED_TRACE prints for a failing case. An empty list gives an empty
// label.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += a + " ";
    return text;
}

}  // namespace

// Each case checks just the fields it is about, while the loop below checks what all good command
// lines share.
TEST(CommandLine, GoodFlagsFillTheLaunchOptions) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const LaunchOptions&)> check;
    };
    const std::vector<Case> cases = {
        {{}, [](const LaunchOptions& o) {
             EXPECT_FALSE(o.headless);
             // Without their flags, the frame count, the time limit and the seed all test as
             // false.
             EXPECT_FALSE(o.frames);
             EXPECT_FALSE(o.seconds);
             EXPECT_FALSE(o.seed);
             EXPECT_FLOAT_EQ(o.fixedDt, 1.0f / 60.0f);
             EXPECT_EQ(o.dataDir, DefaultDataDir());
             EXPECT_FALSE(o.offline);
             EXPECT_FALSE(o.debugLog);
         }},
        {{"--headless", "--frames", "120", "--seed", "7", "--fixed-dt", "0.02"}, [](const LaunchOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 120u);
             EXPECT_EQ(o.seed, 7u);
             EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
             // Tells a step given by the user from the default one. Without the flag fixedDt still
             // holds 1/60, so its value alone could not show the difference.
             EXPECT_TRUE(o.fixedDtGiven);
         }},
        {{"--seconds", "2.5", "--offline", "--debug-log", "--seed", "0"}, [](const LaunchOptions& o) {
             // 2.5 has an exact binary form, so plain equality works here. The 0.02 and 0.1 steps
             // have none and are compared with EXPECT_FLOAT_EQ.
             EXPECT_EQ(o.seconds, 2.5);
             EXPECT_TRUE(o.offline);
             EXPECT_TRUE(o.debugLog);
             EXPECT_EQ(o.seed, 0u);  // zero is a seed like any other
         }},
        {{"--analytics-url", "https://collect.example"}, [](const LaunchOptions& o) {
             EXPECT_EQ(o.analyticsUrl, "https://collect.example");
         }},
        {{"--fixed-dt", "0.1", "--data-dir", "saves", "--content", "designs"}, [](const LaunchOptions& o) {
             EXPECT_FLOAT_EQ(o.fixedDt, 0.1f);
             EXPECT_EQ(o.dataDir, fs::path("saves"));
             EXPECT_EQ(o.contentDir, fs::path("designs"));
         }},
        {{"--window-size", "720x1280", "--play", "--level", "3", "--stats", "--screenshot", "f.png"},
         [](const LaunchOptions& o) {
             EXPECT_EQ(o.windowWidth, 720);
             EXPECT_EQ(o.windowHeight, 1280);
             EXPECT_TRUE(o.play);
             EXPECT_EQ(o.level, 3);
             EXPECT_TRUE(o.stats);
             EXPECT_EQ(o.screenshot, fs::path("f.png"));
         }},
        {{}, [](const LaunchOptions& o) {
             // A second empty command line, covering defaults that the first case leaves out.
             EXPECT_EQ(o.windowWidth, 540);
             EXPECT_EQ(o.windowHeight, 960);
             EXPECT_FALSE(o.play);
             EXPECT_FALSE(o.fixedDtGiven);
             EXPECT_TRUE(o.screenshot.empty());
             EXPECT_TRUE(o.script.empty());
         }},
        {{"--seed", "18446744073709551615", "--frames", "18446744073709551615"}, [](const LaunchOptions& o) {
             EXPECT_EQ(o.seed, 18446744073709551615u);  // the largest seed is a seed like any other
             // Both numbers are 2^64 - 1. One more is 18446744073709551616, which the usage error
             // table expects to be refused as a seed.
             EXPECT_EQ(o.frames, 18446744073709551615u);
         }},
        {{"--headless", "--script", "e2e/start.txt", "--autoplay"}, [](const LaunchOptions& o) {
             EXPECT_EQ(o.script, fs::path("e2e/start.txt"));
             EXPECT_TRUE(o.autoplay);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.result.exitCode, 0);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "");
        // Must be an ASSERT, since the next line dereferences the options.
        ASSERT_TRUE(p.result.options);
        c.check(*p.result.options);
    }
}

// Covers bad values, missing values and flags that do not go together. Any of them must stop the
// launch.
TEST(CommandLine, UsageErrorsExitWithStatusTwoAndAMessage) {
    // The process id keeps test processes that run at the same time from sharing the file.
    const fs::path file = fs::temp_directory_path() / ("commandline-file-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // first case uses it as a data folder.
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the message must mention
    };
    // Some rows are wrong only as a combination: "--level 2" alone is refused, while "--play
    // --level 3" passes in the test above. Others sit just past a limit: 2147483648 is one more
    // than the largest 32-bit signed int.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--fixed-dt", "5"}, "--fixed-dt"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--seed", "x"}, "--seed"},
        {{"--headless", "extra"}, "extra"},
        {{"--data-dir", file.string()}, "--data-dir"},
        {{"--window-size", "540"}, "--window-size"},
        {{"--window-size", "540x960x2"}, "--window-size"},
        {{"--window-size", "10x960"}, "--window-size"},
        {{"--window-size", "axb"}, "--window-size"},
        {{"--level", "2"}, "--level"},
        {{"--play", "--matches", "2"}, "--matches"},
        {{"--headless", "--screenshot", "f.png"}, "--screenshot"},
        {{"--headless", "--stats"}, "--stats"},
        {{"--script"}, "--script"},
        {{"--script", "s.txt", "--play"}, "--script"},
        {{"--script", "s.txt", "--autoplay", "--level", "2"}, "--script"},
        {{"--script", "s.txt", "--autoplay", "--matches", "2"}, "--script"},
        // The delivery runs no game.
        {{"--deliver-notifications", "--autoplay"}, "--deliver-notifications"},
        {{"--deliver-notifications", "--play"}, "--deliver-notifications"},
        {{"--deliver-notifications", "--script", "s.txt"}, "--deliver-notifications"},
        {{"--deliver-notifications", "--data-dir", file.string()}, "--data-dir"},
        {{"--deliver-notifications", "--data-dir", ""}, "--data-dir"},
        // Empty paths would mean the player's own saved data, or quietly nothing.
        {{"--data-dir", ""}, "--data-dir"},
        {{"--content", ""}, "--content"},
        {{"--trace", ""}, "--trace"},
        {{"--script", ""}, "--script"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--data-dir", std::string(5000, 'd')}, "--data-dir: the path is longer than 4096 bytes"},
        // Numbers that do not fit are refused instead of being wrapped, clamped or read as 0.1.
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--fixed-dt", "-inf"}, "--fixed-dt"},
        {{"--fixed-dt", "0.00001"}, "--fixed-dt"},
        {{"--fixed-dt", "0.05s"}, "--fixed-dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--max-match-seconds", "inf"}, "--max-match-seconds"},
        {{"--autoplay", "--level", "99999999999"}, "--level"},
        {{"--autoplay", "--matches", "2147483648"}, "--matches"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const Parsed p = Parse(c.args);
        // With no options there is nothing half filled that a caller could start a game from.
        EXPECT_FALSE(p.result.options);
        EXPECT_EQ(p.result.exitCode, 2);
        EXPECT_EQ(p.out, "");
        // Looks for a part of the message, so most rows need just the flag's name and the wording
        // around it can change. The row with the 5000-byte path pins its wording too.
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so a failing case does
    // not skip this removal.
    fs::remove(file);
}

// Status 0 comes with no options here, so a caller has to look at the options, not at the exit
// code, to know whether to run the game.
TEST(CommandLine, HelpListsTheOptionsAndExitsWithStatusZero) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const Parsed p = Parse({flag});
        EXPECT_FALSE(p.result.options);
        EXPECT_EQ(p.result.exitCode, 0);
        EXPECT_EQ(p.err, "");
        // A sample of the flags, not the full list: a new flag does not have to be added here.
        for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--fixed-dt", "--data-dir", "--content"})
            EXPECT_NE(p.out.find(option), std::string::npos) << option;
    }
}
