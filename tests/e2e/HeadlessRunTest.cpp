// Runs the real game binary headless on a fresh data folder and reads what it left on disk.
#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/DataFolderLock.hpp"
#include "runtime/Preferences.hpp"
#include "util/IsoDateTime.hpp"

namespace fs = std::filesystem;

namespace {

// Starts the game as a child process and judges each run by its exit status, its captured streams
// and the files it leaves. Start launches and Wait collects; Run joins the two, while tests that
// act on a live game put WaitForOutput and a signal between them. Runs within one test share
// dataDir_, which is how a continued or untouched save is checked. They also share the two stream
// files, which each start truncates, so a run must be waited for before the next one begins.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempFolder("headless");
        // Not created here: the test of bad command lines relies on the folder still being absent
        // after a refused start.
        dataDir_ = root_ / "data";
        // The two stream names must match those StartGameProcess opens in the folder, since the
        // tests read these paths directly.
        outFile_ = root_ / "stdout.txt";
        errFile_ = root_ / "stderr.txt";
    }
    // GoogleTest calls this after a failed ASSERT in the test body too, so the folder is removed
    // on that path as well.
    void TearDown() override { fs::remove_all(root_); }

    // Runs the game with `args`; its output streams go to files beside the data folder.
    RunResult Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    // Starts the game with `args` and returns at once with its process id.
    pid_t Start(const std::vector<std::string>& args) { return StartGameProcess(args, root_); }
    // Blocks until the child ends. A child killed by a signal gives status -1, so expecting 0, 1
    // or 2 also rules out a crash.
    RunResult Wait(pid_t pid) { return WaitGameProcess(pid, root_); }

    // Waits until the running game has written `text` to its standard output.
    bool WaitForOutput(const std::string& text) {
        // The steady clock keeps the limit at 60 seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // The whole file is read again on each pass, so text that arrives in several writes is
            // still found once it is complete.
            if (ReadFile(outFile_).find(text) != std::string::npos) return true;
            ::usleep(2000);
        }
        return false;
    }

    // An autoplay run with no end of its own: it plays until it is told to stop.
    pid_t StartEndlessAutoplay() {
        // The child truncates the file only after the fork, so the parent could read the old text
        // first and take its match line for a new one. Removing a file that is not there is no
        // error.
        fs::remove(outFile_);  // output of an earlier run must not count as this one's
        return Start({"--headless", "--autoplay", "--seed", "1", "--data-dir", dataDir_.string()});
    }

    // An idle run of three seconds with a fixed seed; `extra` goes after the standard arguments.
    RunResult RunGame(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--seed", "1", "--data-dir", dataDir_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    // The saved record's text as the game's own preferences read it.
    std::optional<std::string> StoredRecord() {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(dataDir_, err);
        // A non-fatal check, because ASSERT can't be used in a function that returns a value. A
        // failed open is reported here and the caller gets nullopt.
        EXPECT_NE(prefs, nullptr) << err.str();
        return prefs ? prefs->GetString("GameData") : std::nullopt;
    }

    // ordered_json keeps the keys as they stand in the text, so comparing this list checks their
    // order as well as their names. Plain nlohmann::json would sort them.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }

    // Content copies and traces also go here, outside dataDir_, so they don't mix with the files
    // the game saves.
    fs::path root_;
    fs::path dataDir_;
    fs::path outFile_;
    fs::path errFile_;
};

}  // namespace

// Continuation shows in the play time: the first run stores about 3.0 and the second about 6.0. A
// second run that began a new record would store 3.0 again.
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
    // A fresh record has 18 entries, the first 1 and the other 17 zero. Comparing whole vectors
    // checks the length too.
    std::vector<int> skins(18, 0);
    skins[0] = 1;
    EXPECT_EQ(record["User"]["SkinStatus"].get<std::vector<int>>(), skins);
    EXPECT_NEAR(record["User"]["PlayTime"].get<double>(), 3.0, 0.05);
    const auto logout = util::ParseIsoDateTime(record["User"]["LastTimeLogOut"].get<std::string>());
    ASSERT_TRUE(logout);
    const auto age = std::chrono::system_clock::now() - *logout;
    // The stored moment may lie at most one second ahead of the clock and at most one minute
    // behind it.
    EXPECT_GE(age, std::chrono::seconds(-1));
    EXPECT_LE(age, std::chrono::minutes(1));

    const RunResult second = RunGame();
    ASSERT_EQ(second.status, 0) << second.err;
    // A missing record becomes the JSON value null, so the next check fails with a clear message
    // instead of the parser throwing on empty text.
    const auto again = nlohmann::ordered_json::parse(StoredRecord().value_or("null"));
    ASSERT_TRUE(again.is_object());
    EXPECT_NEAR(again["User"]["PlayTime"].get<double>(), 6.0, 0.1);
    EXPECT_EQ(again["User"]["SkinStatus"], record["User"]["SkinStatus"]);
    // An equal moment passes, since two short runs can end very close together; an earlier one
    // does not.
    EXPECT_GE(*util::ParseIsoDateTime(again["User"]["LastTimeLogOut"].get<std::string>()), *logout);
}

// Each case has one bad argument. The error must name that argument, and the refusal must come
// before the data folder is made.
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
        // The rejected run is given a data folder it could create, which is what gives the check
        // for its absence a meaning.
        args.insert(args.end(), {"--data-dir", dataDir_.string()});
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;  // how to see the usage
        EXPECT_FALSE(fs::exists(dataDir_));                             // nothing touched
    }
}

// A good run comes first so that there is a record to lose; the broken run then uses the same data
// folder.
TEST_F(HeadlessRunTest, BrokenDesignerDataStopsTheGameAndKeepsTheSavedRecord) {
    const RunResult first = RunGame();
    ASSERT_EQ(first.status, 0) << first.err;
    const std::optional<std::string> before = StoredRecord();
    ASSERT_TRUE(before);

    const fs::path content = root_ / "content";
    // The damage is done to a copy, so the source tree and the other tests keep their files.
    fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
    // The JSON stops in the middle of an object, so it can't be parsed. The temporary stream
    // closes at the end of this statement, so the text is on disk before the game starts.
    std::ofstream(content / "levels.json", std::ios::trunc) << "{ \"levels\": [ { \"Theme\": ";

    const RunResult broken = RunGame({"--content", content.string()});
    EXPECT_EQ(broken.status, 2);
    // One newline in the whole stream means the problem is told in a single line.
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
    EXPECT_NE(broken.err.find("levels.json"), std::string::npos) << broken.err;
    EXPECT_EQ(StoredRecord(), before);  // byte for byte
}

TEST_F(HeadlessRunTest, StopSignalsEndTheRunWithItsSave) {
    for (const int signal : {SIGHUP, SIGQUIT, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // Each signal gets a new record; otherwise the play time checked below could come from the
        // round before.
        fs::remove_all(dataDir_);
        const auto started = std::chrono::system_clock::now();
        const pid_t game = StartEndlessAutoplay();
        // The first match line shows that play is under way, so the signal meets a running game
        // and not one still starting.
        ASSERT_TRUE(WaitForOutput("match 1/")) << ReadFile(errFile_);
        ::kill(game, signal);
        const RunResult r = Wait(game);
        // These four signals kill a process by default, which would give -1. Status 0 means the
        // game caught the signal and left by itself.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");

        // The quit path stored the play time and the logout moment of this very run.
        const auto record = nlohmann::ordered_json::parse(StoredRecord().value_or("null"));
        // ASSERT ends the test before the lookups below, which would throw on a null record.
        ASSERT_TRUE(record.is_object());
        EXPECT_GT(record["User"]["PlayTime"].get<double>(), 1.0);
        EXPECT_GE(record["User"]["Level"].get<int>(), 1);
        const auto logout = util::ParseIsoDateTime(record["User"]["LastTimeLogOut"].get<std::string>());
        ASSERT_TRUE(logout);
        // The start is cut to whole seconds so that a logout stored without its fraction still
        // passes. A run started at 10:00:05.7 may store 10:00:05, which is earlier than the exact
        // start.
        EXPECT_GE(*logout, std::chrono::floor<std::chrono::seconds>(started));
    }
}

TEST_F(HeadlessRunTest, AFailedFinalSaveEndsWithStatusOneAndSaysSo) {
    const pid_t game = StartEndlessAutoplay();
    ASSERT_TRUE(WaitForOutput("match 1/")) << ReadFile(errFile_);
    // A folder where the rollback journal must go makes every later save fail, even for root.
    // A save running at this moment has its journal there for a little while.
    std::error_code ec;
    // While a journal file is at this path the call returns false, and the overload with `ec` does
    // so without throwing. The loop then tries again after 100 microseconds, up to 10000 times, so
    // for at least a second.
    for (int tries = 0; !fs::create_directory(dataDir_ / "prefs.sqlite3-journal", ec) && tries < 10000; ++tries)
        ::usleep(100);
    // Tells the folder apart from a journal file that was still there when the tries ran out.
    ASSERT_TRUE(fs::is_directory(dataDir_ / "prefs.sqlite3-journal"));
    ::kill(game, SIGTERM);
    const RunResult r = Wait(game);
    // In these tests status 1 stands for a failure around the saved data or an output, and 2 for
    // arguments or content the game refuses.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("final save failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find((dataDir_ / "prefs.sqlite3").string()), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("next save"), std::string::npos) << r.err;  // no promise of a save to come
    fs::remove(dataDir_ / "prefs.sqlite3-journal");
}

TEST_F(HeadlessRunTest, ASecondGameOnTheSameDataFolderStopsAndTouchesNothing) {
    ASSERT_EQ(RunGame().status, 0);
    // Pairs each file name with its full contents. Sorting is needed because directory_iterator
    // gives no fixed order, and two listings of the same files could differ.
    const auto listing = [this] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(dataDir_))
            files.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    // Taken before the lock, so the comparison at the end covers both taking the lock and the
    // refused run.
    const auto before = listing();

    // This process holds the folder as a running game would.
    std::ostringstream lockErr;
    const auto running = rt::DataFolderLock::Acquire(dataDir_, lockErr);
    ASSERT_NE(running, nullptr) << lockErr.str();
    const RunResult second = RunGame();
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(dataDir_.string()), std::string::npos) << second.err;
    EXPECT_EQ(listing(), before);  // byte for byte
}

// With one sticker per theme there is nothing to choose between, and three matches must still play
// to their end without a message on stderr.
TEST_F(HeadlessRunTest, MatchesRunOnThemesWithASingleSticker) {
    const fs::path content = root_ / "content";
    fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
    auto themes = nlohmann::ordered_json::parse(ReadFile(content / "themes.json"));
    // json::array makes the one-element list explicit; bare braces around a single value can be
    // read as that value itself.
    for (auto& theme : themes["themes"]) theme["Stickers"] = nlohmann::ordered_json::array({theme["Stickers"][0]});
    std::ofstream(content / "themes.json", std::ios::trunc) << themes.dump(2);

    // Calls Run directly because this run is bounded by a number of matches, while RunGame passes
    // a length in seconds.
    const RunResult r = Run({"--headless", "--autoplay", "--matches", "3", "--seed", "1", "--data-dir",
                             dataDir_.string(), "--content", content.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* line : {"match 1/3:", "match 2/3:", "match 3/3:", "summary: 3 matches"})
        EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
}

TEST_F(HeadlessRunTest, AnIdleRunOpensTheMainScreenOverTheBuiltLevel) {
    const fs::path traceFile = root_ / "trace.jsonl";
    // The trace holds one JSON object per line, which the loop below turns into short texts that
    // can be compared as a list.
    const RunResult r = RunGame({"--trace", traceFile.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> events;
    std::istringstream lines(ReadFile(traceFile));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        std::string text = event["event"].get<std::string>();
        // What the analytics service reports lands when its start-up answers, which is not tied
        // to a frame; the screens and the level are what this run is about.
        if (text == "analytics" || text == "user_property") continue;
        // An event with a panel gets its name added, so panel_open with MainScreen becomes
        // "panel_open MainScreen".
        if (event.contains("panel")) text += " " + event["panel"].get<std::string>();
        events.push_back(text);
    }
    // The start schedules the come-back reminder; the level is built by the main screen's
    // opening, behind it, and nothing starts a match.
    EXPECT_EQ(events, (std::vector<std::string>{"notification_scheduled", "panel_open MainScreen", "level_build"}));
}

// Each round removes one node from one layout, and the single error line must name both the layout
// file and the node in quotes.
TEST_F(HeadlessRunTest, ALayoutWithoutANodeItsPanelNeedsStopsTheStart) {
    struct Case {
        const char* layout;
        const char* node;
    };
    // Removes the named node (and what it holds) from a layout tree.
    const std::function<void(nlohmann::ordered_json&, const std::string&)> drop = [&drop](nlohmann::ordered_json& node,
                                                                                         const std::string& name) {
        // A node without children ends the recursion. The root itself is not compared, just what
        // lies below it.
        if (!node.contains("children")) return;
        auto& children = node["children"];
        for (auto it = children.begin(); it != children.end();) {
            if ((*it)["name"] == name) {
                // erase returns the iterator to the following sibling, so this branch must not
                // advance it again or that sibling would be skipped.
                it = children.erase(it);
            } else {
                drop(*it, name);
                ++it;
            }
        }
    };
    for (const Case& c : {Case{"main_screen", "PlayButton"}, Case{"main_screen", "GiftTime"}, Case{"play_screen", "CoinBalance"},
                          Case{"loading", "ProgressFill"}}) {
        SCOPED_TRACE(std::string(c.layout) + " without " + c.node);
        const fs::path content = root_ / "content";
        // Clears the damage of the round before. The copy needs it too: without an overwrite
        // option, fs::copy fails on files that already exist.
        fs::remove_all(content);
        fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
        const fs::path file = content / "ui" / (std::string(c.layout) + ".json");
        auto layout = nlohmann::ordered_json::parse(ReadFile(file));
        // If the layout had no such node, nothing would change, the game would start normally and
        // the status check would fail.
        drop(layout["root"], c.node);
        std::ofstream(file, std::ios::trunc) << layout.dump(2);

        const RunResult r = RunGame({"--content", content.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("ui/" + std::string(c.layout) + ".json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\"" + std::string(c.node) + "\""), std::string::npos) << r.err;
    }
}

// Covers mistakes that are valid JSON and show up only when content is checked against other
// tables or against what the code uses.
TEST_F(HeadlessRunTest, AnUnknownTextKeyOrTooFewRepeatedNodesStopTheStart) {
    struct Case {
        const char* what;
        const char* file;
        // Edits the parsed file in place; the loop below writes it back.
        std::function<void(nlohmann::ordered_json&)> change;
        std::vector<std::string> said;  // what the one line names
    };
    // The node of that name in a layout tree.
    const std::function<nlohmann::ordered_json*(nlohmann::ordered_json&, const std::string&)> find =
        [&find](nlohmann::ordered_json& node, const std::string& name) -> nlohmann::ordered_json* {
        // The default "" lets the search pass nodes without a name instead of throwing. Parents
        // are looked at before their children, and the first match wins.
        if (node.value("name", "") == name) return &node;
        if (node.contains("children"))
            for (auto& child : node["children"])
                if (auto* found = find(child, name)) return found;
        // The cases dereference the result at once, so the names they search for must exist in the
        // shipped layouts.
        return nullptr;
    };
    // In the shop case the name is the pattern as written in the file. Counting from 0, five
    // repeats give Tab0Cell0 to Tab0Cell4, so the sixth skin lacks Tab0Cell5, and that is the name
    // the message must hold.
    const Case cases[] = {
        {"a layout's key the table lacks", "ui/main_screen.json",
         [&](nlohmann::ordered_json& j) { (*find(j["root"], "PlayLabel"))["label"]["key"] = "plya"; },
         {"ui/main_screen.json", "\"PlayLabel\"", "\"plya\""}},
        {"a shop page repeating five cells for six skins", "ui/popup_shop.json",
         [&](nlohmann::ordered_json& j) { (*find(j["root"], "Tab{tab}Cell{i}"))["repeat"]["count"] = 5; },
         {"ui/popup_shop.json", "\"Tab0Cell5\""}},
        {"a text the code shows left out of English", "strings/en.json",
         [](nlohmann::ordered_json& j) { j.erase("claim_amount"); }, {"strings/en.json", "\"claim_amount\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = root_ / "content";
        fs::remove_all(content);
        fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
        const fs::path file = content / c.file;
        auto json = nlohmann::ordered_json::parse(ReadFile(file));
        // Runs on the fresh copy, so each case differs from the shipped content by its own change
        // alone.
        c.change(json);
        std::ofstream(file, std::ios::trunc) << json.dump(2);

        const RunResult r = RunGame({"--content", content.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        for (const std::string& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    }
}
