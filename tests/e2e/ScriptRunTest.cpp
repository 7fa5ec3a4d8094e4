// Plays the end-to-end scripts of tests/e2e/scripts/ with the real game binary, headless, each on
// a fresh data folder. NAME.record.json, when present, is stored as the saved record first;
// NAME.then.txt, when present, runs next on the same folder (a restart).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "TempFolder.hpp"
#include "runtime/Preferences.hpp"

namespace fs = std::filesystem;

namespace {

fs::path ScriptsDir() { return fs::path(GAME_SOURCE_DIR) / "tests" / "e2e" / "scripts"; }

// Collects one name per script, which becomes one test each. Beside "tour.txt", a "tour.then.txt"
// is left out, since Passes looks it up itself, and a "tour.record.json" fails the extension test.
// With the error_code, a folder that can't be opened gives the end iterator, so the list comes
// back empty instead of an exception.
std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScriptsDir(), ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && file.find(".then.") == std::string::npos) names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps the test order the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class ScriptRunTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { root_ = MakeTempFolder("e2e_script"); }
    void TearDown() override { fs::remove_all(root_); }

    // Both runs of a test go through the same data folder, so the second starts from what the
    // first one saved.
    RunResult Play(const fs::path& script) {
        return RunGameProcess({"--headless", "--seed", "1", "--data-dir", (root_ / "data").string(), "--script",
                               script.string()},
                              root_);
    }
    // Writes the file's text unchanged as the saved record. The local prefs is released on return,
    // before Play starts the process that uses the same folder.
    void StoreRecord(const fs::path& file) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(root_ / "data", err);
        ASSERT_NE(prefs, nullptr) << err.str();
        prefs->SetString("GameData", text);
        ASSERT_TRUE(prefs->Save()) << err.str();
    }

    fs::path root_;
};

TEST_P(ScriptRunTest, Passes) {
    const fs::path script = ScriptsDir() / (GetParam() + ".txt");
    if (fs::exists(ScriptsDir() / (GetParam() + ".record.json"))) StoreRecord(ScriptsDir() / (GetParam() + ".record.json"));
    const RunResult first = Play(script);
    // The follow-up continues from the first run's saved state, so a failed first run stops the
    // test here.
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path then = ScriptsDir() / (GetParam() + ".then.txt");
    if (!fs::exists(then)) return;
    const RunResult second = Play(then);
    EXPECT_EQ(second.status, 0) << second.err;
}

// The script's stem becomes the test's name, so it may hold only letters, digits and underscores,
// as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRunTest, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A failing script ends the game with status 1 and says where and why.
TEST(ScriptRun, AFailedExpectationEndsTheRunWithStatusOne) {
    const fs::path root = MakeTempFolder("e2e_script_fail");
    std::ofstream(root / "fail.txt") << "wait 0.1\nexpect save /User/Level 9\nquit\n";
    std::ofstream(root / "bad.txt") << "wait 0.1\nwait soon\n";
    const RunResult failed = RunGameProcess(
        {"--headless", "--seed", "1", "--data-dir", (root / "data").string(), "--script", (root / "fail.txt").string()}, root);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("fail.txt line 2: expect save /User/Level 9\n  expected: /User/Level = 9\n  found:    /User/Level = 1"),
              std::string::npos)
        << failed.err;
    // A script that can't be parsed gives status 2, distinct from the 1 of a failed expectation.
    const RunResult bad = RunGameProcess(
        {"--headless", "--data-dir", (root / "data").string(), "--script", (root / "bad.txt").string()}, root);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad.txt: line 2: SECONDS: \"soon\" is not a number"), std::string::npos) << bad.err;
    fs::remove_all(root);
}

}  // namespace
